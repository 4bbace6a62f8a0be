// The ad manager's start, its reload beat and the show paths.
#include "ads/AdManager.h"

#include <cctype>

#include "ads/AdSystems.h"
#include "ads/AdText.h"
#include "ads/MainThreadQueue.h"
#include "core/Manager.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/render_system.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "mobileads/banner_view.h"
#include "mobileads/full_screen_ad.h"
#include "mobileads/mobile_ads.h"
#include "mobileads/test_ad_overlay.h"
#include "util/WaitForSecondCache.h"

namespace game {
namespace {

// Only digits and 'A' to 'F' pass, so an identifier in lower-case hexadecimal is refused, and an
// empty one already fails on its length.
bool IsTestDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
  return true;
}

}  // namespace

// The strings are the keys the data files use for these fields. Renaming a member is harmless as
// long as its string stays; changing a string cuts existing data off from its field.
void AdManager::Reflect(engine::Fields<AdManager>& f) {
  f("_adUnitId", &AdManager::_adUnitId);
  f("_adUnitBannerId", &AdManager::_adUnitBannerId);
  f("_adUnitInterId", &AdManager::_adUnitInterId);
  f("_adUnitInterOpenId", &AdManager::_adUnitInterOpenId);
  f("_adUnitRewardId", &AdManager::_adUnitRewardId);
  f("_adUnitOpenId", &AdManager::_adUnitOpenId);
  f("_testDeviceId", &AdManager::_testDeviceId);
  f("_status", &AdManager::_status);
  f("_bannerOverlay", &AdManager::_bannerOverlay);
  f("BannerAdState", &AdManager::BannerAdState);
  f("InterAdState", &AdManager::InterAdState);
  f("RewardAdState", &AdManager::RewardAdState);
  f("OpenAdState", &AdManager::OpenAdState);
}

// The base call can leave this object no longer alive; it then returns before touching the
// context.
void AdManager::Awake() {
  GlobalSingleton::Awake();
  if (!IsAlive()) return;
  engine::Context& ctx = gameObject().context();
  InstallAdSystems(ctx);
  // Where frames are drawn, the stand-in's test ads are drawn over them.
  if (engine::RenderSystem::Of(ctx)) mobileads::TestAdOverlay::Install(ctx);
}

void AdManager::Start() { StartRoutine(StartSequence()); }

void AdManager::OnDestroy() {
  // Asked before the base's OnDestroy, which may change who is registered. A manager that is not
  // the registered one leaves the ads alone.
  const bool registered = HasInstance() && Instance() == this;
  GlobalSingleton::OnDestroy();
  if (!registered) return;
  if (_bannerView) _bannerView->Destroy();
  if (_interstitialAd) _interstitialAd->Destroy();
  if (_interstitialOpenAd) _interstitialOpenAd->Destroy();
  if (_rewardedAd) _rewardedAd->Destroy();
  if (appOpenAd) appOpenAd->Destroy();
}

// Runs once as a routine: configuration, initialization, then the loads in two groups a second
// apart. Each step waits for the one before it.
engine::Routine AdManager::StartSequence() {
  co_await engine::NextFrame{};

  mobileads::RequestConfiguration configuration;
  if (IsTestDeviceId(_testDeviceId))
    configuration.TestDeviceIds.push_back(_testDeviceId);
  else if (!_testDeviceId.empty())
    engine::Log::Warning("The test device identifier '" + _testDeviceId +
                         "' is not 32 upper-case hexadecimal digits; it is not used.");
  mobileads::MobileAds::SetRequestConfiguration(configuration);

  // The callback may arrive after this manager has gone, so it holds a Ref and tests it instead of
  // capturing `this`.
  engine::Ref<AdManager> self(this);
  mobileads::MobileAds::Initialize(
      OnMainThread<const mobileads::InitializationStatus&>([self](const mobileads::InitializationStatus& status) {
        if (!self) return;
        self->initialized_ = true;
        engine::Log::Info("Mobile ads initialized.");
        for (const auto& [name, adapter] : status.getAdapterStatusMap()) {
          if (adapter.InitializationState == mobileads::AdapterStatus::State::NotReady)
            engine::Log::Info("Adapter: " + name + " not ready.");
          else
            engine::Log::Info("Adapter: " + name + " is initialized.");
        }
      }));
  // Only the callback above sets the flag; until it has run, the routine stays here and none of
  // the loads below start.
  co_await engine::WaitUntil{[this] { return initialized_; }};

  LoadBannerAd();
  LoadInterstitialOpenAd();
  co_await WaitForSecondCache::WAIT_TIME_ONE;

  if (Manager* m = Manager::Instance()) m->IsAds = true;
  LoadInterstitialAd();
  LoadRewardedAd();
  LoadAppOpenAd();
}

void AdManager::Update() {
  FollowScreenWidth();
  ReloadCheck();
}

// One timer serves four kinds of ad, and only those marked NotAvailable are loaded again. The
// comparison is strict and the timer restarts from zero: with AfterAdReload at 10 and frames of
// 0.5 seconds, the 20th frame reaches 10.0 and waits, the 21st reaches 10.5 and reloads.
void AdManager::ReloadCheck() {
  TimerAdReload += engine::Time::deltaTime();
  if (TimerAdReload <= AfterAdReload) return;
  TimerAdReload = 0;
  if (BannerAdState == AdState::NotAvailable) LoadBannerAd();
  if (InterAdState == AdState::NotAvailable) LoadInterstitialAd();
  if (RewardAdState == AdState::NotAvailable) LoadRewardedAd();
  if (OpenAdState == AdState::NotAvailable) LoadAppOpenAd();
}

// The overlay appears only over a banner that is Ready, while the view is told to show in any
// state.
void AdManager::ShowBannerAd() {
  if (engine::GameObject* overlay = _bannerOverlay.Get())
    if (BannerAdState == AdState::Ready) overlay->SetActive(true);
  if (_bannerView) _bannerView->Show();
}

void AdManager::HideBannerAd() {
  if (engine::GameObject* overlay = _bannerOverlay.Get()) overlay->SetActive(false);
  if (_bannerView) _bannerView->Hide();
}

// The caller's step is never dropped here: it runs at once when the spacing refuses the ad, and
// otherwise goes along to ShowInterstitialAd. Having no Manager counts as a refusal.
void AdManager::ShowInterstitialAdWithSpaceTime(Action afterAd) {
  Manager* m = Manager::Instance();
  if (m && m->IsCanShowInterstitialAdWithTime()) {
    ShowInterstitialAd(std::move(afterAd));
    return;
  }
  engine::Log::Info("Space interstitial ad not enough. " + adtext::Number(m ? m->SpaceTimeInterstitialAd : 0.0f));
  if (afterAd) afterAd();
}

namespace {

// What runs after an interstitial: the caller's step, then the spacing starts over.
AdManager::Action AfterInterstitial(AdManager::Action afterAd) {
  // The Manager is looked up when the action runs, not when it is built, and the spacing restarts
  // even if the caller gave no step.
  return [afterAd = std::move(afterAd)] {
    if (afterAd) afterAd();
    if (Manager* m = Manager::Instance()) m->ResetSpaceTimeInterstitalAd();
  };
}

}  // namespace

void AdManager::ShowInterstitialAd(Action afterAd) {
  if (_interstitialAd && _interstitialAd->CanShowAd()) {
    engine::Log::Info("Showing interstitial ad.");
    // Stored before Show, so the action is in place however soon the ad ends. When no ad is ready,
    // the caller's step runs directly and the spacing is not restarted.
    ActionOnAfterInterstitalAd = AfterInterstitial(std::move(afterAd));
    // While this flag is set, CheckingOpenAd returns without showing an app open ad.
    if (Manager* m = Manager::Instance()) m->IsCaculateSpaceOpenAd = true;
    _interstitialAd->Show();
    return;
  }
  engine::Log::Error("Interstitial ad is not ready yet.");
  if (afterAd) afterAd();
}

// Only one promise is pending at a time. A newer call stops the older routine, and whatever
// callbacks that one had not yet run are lost.
void AdManager::PromiseShowInterstitialAd(Action showAd, Action afterAd) {
  engine::Log::Info("Promise show interstitial open Ad");
  if (interstitialAdRoutine.valid()) StopRoutine(interstitialAdRoutine);
  interstitialAdRoutine = StartRoutine(ShowInterstitialAdRoutine(std::move(showAd), std::move(afterAd)));
}

// There is no time limit: the routine waits until the ad can be shown or
// CancelPromiseInterstitialAd stops it.
engine::Routine AdManager::ShowInterstitialAdRoutine(Action showAd, Action afterAd) {
  co_await engine::WaitUntil{[this] { return _interstitialOpenAd != nullptr; }};
  co_await engine::WaitUntil{[this] { return _interstitialOpenAd && _interstitialOpenAd->CanShowAd(); }};
  if (showAd) showAd();
  co_await WaitForSecondCache::WAIT_TIME_HAFT;
  // Checked again because the ad may have gone or stopped being showable during the pause. By then
  // showAd has already run, so afterAd must still follow on the failing path.
  if (_interstitialOpenAd && _interstitialOpenAd->CanShowAd()) {
    engine::Log::Info("Showing interstitial open ad.");
    ActionOnAfterInterstitalAd = AfterInterstitial(std::move(afterAd));
    if (Manager* m = Manager::Instance()) m->IsCaculateSpaceOpenAd = true;
    _interstitialOpenAd->Show();
    co_return;
  }
  engine::Log::Error("Interstitial ad is not ready yet.");
  if (afterAd) afterAd();
}

// Stopped during the waits, neither callback runs; stopped during the pause after showAd, only
// afterAd is lost. Once the ad is showing the routine has ended, and its stored action stays in
// place.
void AdManager::CancelPromiseInterstitialAd() {
  if (interstitialAdRoutine.valid()) StopRoutine(interstitialAdRoutine);
}

void AdManager::CheckingOpenAd() {
  Manager* m = Manager::Instance();
  // Without a Manager there is no flag to hold the ad back, so it is tried.
  if (m && m->IsCaculateSpaceOpenAd) return;
  engine::Log::Info("Checking Open Ad ------------------------------------------------");
  ShowAppOpenAd();
}

void AdManager::ShowAppOpenAd() {
  if (appOpenAd && appOpenAd->CanShowAd()) {
    engine::Log::Info("Showing app open ad.");
    appOpenAd->Show();
    return;
  }
  engine::Log::Error("App open ad is not ready yet.");
}

bool AdManager::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd(); }

}  // namespace game
