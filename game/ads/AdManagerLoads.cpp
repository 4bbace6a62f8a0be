// The ad manager's loads and the handlers of each ad's events.
#include <optional>

#include "ads/AdManager.h"
#include "ads/AdText.h"
#include "ads/MainThreadQueue.h"
#include "core/Manager.h"
#include "engine/log.h"
#include "mobileads/banner_view.h"
#include "mobileads/full_screen_ad.h"
#include "util/RoutineUtils.h"

namespace game {

using mobileads::AdError;
using mobileads::AdValue;
using mobileads::LoadAdError;

namespace {

// A load can also fail with no error given, when the ad pointer is null; the text is then empty
// and the log line ends after its prefix.
std::string ErrorText(const std::optional<LoadAdError>& e) { return e ? e->ToString() : ""; }

// The value is logged as the SDK reports it, with no scaling, followed by its currency code and a
// full stop.
std::string Paid(const char* prefix, const AdValue& v) {
  return std::string(prefix) + std::to_string(v.Value) + " " + v.CurrencyCode + ".";
}

// The log lines of one full-screen format.
struct FormatLines {
  // The loading, impression, clicked, opened and closed texts are whole lines. The other four are
  // prefixes ending in a space, because a value or error text is appended straight to them.
  const char* loading;
  const char* loadFailed;
  const char* loaded;
  const char* paid;
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;
  const char* failedToOpen;
};
// These tables are filled by position, so their strings must keep the order of the fields in
// FormatLines. Both interstitial units log with this one.
constexpr FormatLines kInterLines{"Loading the interstitial ad.",
                                  "interstitial ad failed to load an ad with error : ",
                                  "Interstitial ad loaded with response : ",
                                  "Interstitial ad paid ",
                                  "Interstitial ad recorded an impression.",
                                  "Interstitial ad was clicked.",
                                  "Interstitial ad full screen content opened.",
                                  "Interstitial ad full screen content closed.",
                                  "Interstitial ad failed to open full screen content with error : "};
constexpr FormatLines kRewardLines{"Loading the rewarded ad.",
                                   "Rewarded ad failed to load an ad with error : ",
                                   "Rewarded ad loaded with response : ",
                                   "Rewarded ad paid ",
                                   "Rewarded ad recorded an impression.",
                                   "Rewarded ad was clicked.",
                                   "Rewarded ad full screen content opened.",
                                   "Rewarded ad full screen content closed.",
                                   "Rewarded ad failed to open full screen content with error : "};
constexpr FormatLines kOpenLines{"Loading the app open ad.",
                                 "app open ad failed to load an ad with error : ",
                                 "App open ad loaded with response : ",
                                 "App open ad paid ",
                                 "App open ad recorded an impression.",
                                 "App open ad was clicked.",
                                 "App open ad full screen content opened.",
                                 "App open ad full screen content closed.",
                                 "App open ad failed to open full screen content with error : "};

// Subscribes the four events that only log; `closed` and `failed` run after their lines.
void ListenFullScreen(mobileads::FullScreenAd& ad, const FormatLines& lines, std::function<void()> closed,
                      std::function<void(const AdError&)> failed) {
  // Capturing the bare pointer is enough: the texts are string literals, which live as long as the
  // program, so a handler may run long after this call.
  ad.OnAdPaid += OnMainThread<AdValue>([p = lines.paid](const AdValue& v) { engine::Log::Info(Paid(p, v)); });
  ad.OnAdImpressionRecorded += OnMainThread<>([t = lines.impression] { engine::Log::Info(t); });
  ad.OnAdClicked += OnMainThread<>([t = lines.clicked] { engine::Log::Info(t); });
  ad.OnAdFullScreenContentOpened += OnMainThread<>([t = lines.opened] { engine::Log::Info(t); });
  ad.OnAdFullScreenContentClosed += OnMainThread<>([t = lines.closed, closed = std::move(closed)] {
    engine::Log::Info(t);
    closed();
  });
  ad.OnAdFullScreenContentFailed +=
      OnMainThread<AdError>([t = lines.failedToOpen, failed = std::move(failed)](const AdError& e) {
        engine::Log::Error(t + e.ToString());
        failed(e);
      });
}

// Takes the holder by reference, so the caller's pointer is cleared too. Destroy is called
// explicitly because another shared pointer, such as one in a queued callback, could keep the
// object alive after the reset.
template <class Ad>
void Drop(std::shared_ptr<Ad>& ad) {
  if (!ad) return;
  ad->Destroy();
  ad.reset();
}

using Self = engine::Ref<AdManager>;

// Requests one full-screen ad. The answer reaches `failed` (before the failure is logged) or
// `loaded` (after the ad's response is logged) only while the manager lives; an ad that
// arrives after it has gone is destroyed unseen.
template <class Ad>
void LoadFullScreen(AdManager& manager, const std::string& unitId, const FormatLines& lines,
                    std::function<void(const Self&)> failed,
                    std::function<void(const Self&, const std::shared_ptr<Ad>&)> loaded) {
  engine::Log::Info(lines.loading);
  // The callback keeps this reference instead of the plain manager, so it can tell on arrival
  // whether the manager still exists. The lines and both handlers are captured by value, since
  // this call returns before the answer is handled.
  Self self(&manager);
  Ad::Load(unitId, {},
           OnMainThread<std::shared_ptr<Ad>, std::optional<LoadAdError>>(
               [self, lines, failed = std::move(failed), loaded = std::move(loaded)](
                   std::shared_ptr<Ad> ad, const std::optional<LoadAdError>& error) {
                 if (!self) {
                   if (ad) ad->Destroy();
                   return;
                 }
                 // A null ad counts as a failure even without an error, so `loaded` can use its ad
                 // without checking it.
                 if (error || !ad) {
                   failed(self);
                   engine::Log::Error(lines.loadFailed + ErrorText(error));
                   return;
                 }
                 engine::Log::Info(lines.loaded + ad->GetResponseInfo().ToString());
                 loaded(self, ad);
               }));
}

// A format with its own state: one request at a time, and Ready only while the ad it holds
// can be shown. The member pointers name where the manager keeps the format.
template <class Ad>
void LoadWithState(AdManager& manager, AdState AdManager::*state, std::shared_ptr<Ad> AdManager::*held,
                   void (AdManager::*listen)(), const std::string& unitId, const FormatLines& lines) {
  // A second call while a request is out changes nothing, so the ad under way is not dropped and
  // two answers cannot compete for one holder.
  if (manager.*state == AdState::Loading) return;
  manager.*state = AdState::Loading;
  // The old ad goes before the new request, even if it was still Ready, so the manager holds no ad
  // of this format while it is Loading. A failed load therefore leaves the holder empty and the
  // state NotAvailable.
  Drop(manager.*held);
  LoadFullScreen<Ad>(
      manager, unitId, lines, [state](const Self& self) { (*self).*state = AdState::NotAvailable; },
      [state, held, listen](const Self& self, const std::shared_ptr<Ad>& ad) {
        AdManager& m = *self;
        // The ad is stored before `listen` runs, because the listeners are subscribed through the
        // manager's own pointer.
        m.*held = ad;
        (m.*listen)();
        // The state is set last, from the ad itself: an ad that arrives but cannot be shown counts
        // as NotAvailable, just like a failed load. A normal round goes NotAvailable, Loading,
        // Ready, then NotAvailable again once the ad closes or fails to open.
        m.*state = ad->CanShowAd() ? AdState::Ready : AdState::NotAvailable;
      });
}

}  // namespace

// ---------- banner ----------

void AdManager::LoadBannerAd() {
  if (BannerAdState == AdState::Loading) return;
  BannerAdState = AdState::Loading;
  // An existing view is reused, so its handlers are subscribed once and not again with each load.
  // With no view to destroy, creating one here leaves the Loading state set above untouched.
  if (!_bannerView) CreateBannerView();
  engine::Log::Info("Loading banner ad.");
  _bannerView->LoadAd({});
  // Each load hides the view, so a fresh banner stays out of sight until it is shown explicitly.
  _bannerView->Hide();
}

// Replaces any view already held, which also resets the banner state to NotAvailable through
// DestroyBannerView. The size is fixed here from `_status`, so a later change of that setting
// takes effect only with a new view.
void AdManager::CreateBannerView() {
  engine::Log::Info("Creating banner view");
  if (_bannerView) DestroyBannerView();
  mobileads::AdSize size =
      _status == AdBannerSize::FullWidth
          ? mobileads::AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(mobileads::AdSize::FullWidth)
          : mobileads::AdSize::Banner();
  _bannerView = mobileads::BannerView::Create(_adUnitBannerId, size, mobileads::AdPosition::Bottom);
  // Must follow the assignment above, since the listeners are attached to `_bannerView`.
  ListenToBannerAdEvents();
}

void AdManager::DestroyBannerView() {
  if (!_bannerView) return;
  // Resetting the state matters when a load is still out: the handlers ignore answers from a view
  // that is no longer held, so a state left at Loading would make LoadBannerAd return early from
  // then on.
  BannerAdState = AdState::NotAvailable;
  engine::Log::Info("Destroying banner view.");
  _bannerView->Destroy();
  _bannerView.reset();
}

void AdManager::ListenToBannerAdEvents() {
  engine::Ref<AdManager> self(this);
  // The handlers are stored in the view's own events, so a shared pointer captured there would
  // keep the view alive through itself. The weak one lets it go when the manager drops it.
  std::weak_ptr<mobileads::BannerView> weakView = _bannerView;
  mobileads::BannerView& view = *_bannerView;
  view.OnBannerAdLoaded += OnMainThread<>([self, weakView] {
    auto v = weakView.lock();
    // An event may sit in the queue while the view is destroyed or replaced. Comparing with the
    // view now held stops an old banner's answer from changing the state or overlay of the new
    // one.
    if (!self || !v || v != self->_bannerView) return;
    self->BannerAdState = AdState::Ready;
    engine::Log::Info("Banner view loaded an ad with response : " + v->GetResponseInfo().ToString());
    const float height = v->GetHeightInPixels();
    engine::Log::Info("Ad Height: " + adtext::Number(height) + ", width: " + adtext::Number(v->GetWidthInPixels()));
    // The overlay is fitted only now, because the height is read from the view once its ad has
    // loaded.
    self->FitBannerOverlay(height);
  });
  view.OnBannerAdLoadFailed += OnMainThread<LoadAdError>([self, weakView](const LoadAdError& e) {
    auto v = weakView.lock();
    if (!self || !v || v != self->_bannerView) return;
    self->BannerAdState = AdState::NotAvailable;
    engine::Log::Error("Banner view failed to load an ad with error : " + e.ToString());
  });
  view.OnAdPaid += OnMainThread<AdValue>([](const AdValue& v) { engine::Log::Info(Paid("Banner view paid ", v)); });
  view.OnAdImpressionRecorded += OnMainThread<>([] { engine::Log::Info("Banner view recorded an impression."); });
  view.OnAdClicked += OnMainThread<>([] { engine::Log::Info("Banner view was clicked."); });
  view.OnAdFullScreenContentOpened +=
      OnMainThread<>([] { engine::Log::Info("Banner view full screen content opened."); });
  view.OnAdFullScreenContentClosed +=
      OnMainThread<>([] { engine::Log::Info("Banner view full screen content closed."); });
}

// ---------- play interstitial ----------

void AdManager::LoadInterstitialAd() {
  // The member pointers tie the shared loading steps to this format's state, holder and listeners;
  // the three must belong to the same format.
  LoadWithState(*this, &AdManager::InterAdState, &AdManager::_interstitialAd, &AdManager::ListenToInterAdEvents,
                _adUnitInterId, kInterLines);
}

// Needs `_interstitialAd` to be set, as LoadWithState does just before calling it. Closing and
// failing to open end the same way, so whoever waits on the after-ad action is called in both
// cases.
void AdManager::ListenToInterAdEvents() {
  engine::Ref<AdManager> self(this);
  auto ended = [self] {
    if (!self) return;
    // The state changes before the action runs. If the action starts a new load, its Loading state
    // is then kept and not overwritten here.
    self->InterAdState = AdState::NotAvailable;
    if (self->ActionOnAfterInterstitalAd) self->ActionOnAfterInterstitalAd();
  };
  ListenFullScreen(*_interstitialAd, kInterLines, ended, [ended](const AdError&) { ended(); });
}

// ---------- opening interstitial ----------

void AdManager::LoadInterstitialOpenAd() {
  // Any opening ad still held is destroyed first, so the pointer is non-null only when an ad has
  // arrived and not been dropped since.
  Drop(_interstitialOpenAd);
  ++InterstitialOpenReloadCount;
  // No state of its own: a failed load asks again a second later, a few times.
  LoadFullScreen<mobileads::InterstitialAd>(
      *this, _adUnitInterOpenId, kInterLines,
      [](const Self& self) {
        // The count already includes the request that failed. Starting from zero, failures of
        // requests 1 to 4 each schedule another, and a failure of request 5 schedules none, so at
        // most five requests go out in a row.
        if (self->InterstitialOpenReloadCount <= 4)
          RoutineUtils::PlayRoutine(
              [self] {
                // The manager is checked again because it may have gone during the one-second
                // wait.
                if (self) self->LoadInterstitialOpenAd();
              },
              1);
      },
      [](const Self& self, const std::shared_ptr<mobileads::InterstitialAd>& ad) {
        // Stored first, because the listener function reads `_interstitialOpenAd`.
        self->_interstitialOpenAd = ad;
        self->ListenToOpeningInterAdEvents();
      });
}

// Subscribes only to the two events that end the ad. There is no state to reset for this unit, so
// both just run the shared after-ad action, if one is set.
void AdManager::ListenToOpeningInterAdEvents() {
  engine::Ref<AdManager> self(this);
  auto ended = [self] {
    if (self && self->ActionOnAfterInterstitalAd) self->ActionOnAfterInterstitalAd();
  };
  mobileads::InterstitialAd& ad = *_interstitialOpenAd;
  ad.OnAdFullScreenContentClosed += OnMainThread<>([ended] {
    engine::Log::Info("Interstitial ad full screen content closed.");
    ended();
  });
  ad.OnAdFullScreenContentFailed += OnMainThread<AdError>([ended](const AdError& e) {
    engine::Log::Error("Interstitial ad failed to open full screen content with error : " + e.ToString());
    ended();
  });
}

// ---------- rewarded ----------

void AdManager::LoadRewardedAd() {
  // Any rewarded ad still held is destroyed by this call unless a load is already out.
  LoadWithState(*this, &AdManager::RewardAdState, &AdManager::_rewardedAd, &AdManager::ListenToRewardAdEvents,
                _adUnitRewardId, kRewardLines);
}

// No action follows a rewarded ad here; its end only marks the format as used up, which allows the
// next load.
void AdManager::ListenToRewardAdEvents() {
  engine::Ref<AdManager> self(this);
  auto ended = [self] {
    if (self) self->RewardAdState = AdState::NotAvailable;
  };
  ListenFullScreen(*_rewardedAd, kRewardLines, ended, [ended](const AdError&) { ended(); });
}

void AdManager::ShowRewardedAd() {
  // Asks the ad itself and not RewardAdState, since an ad that was Ready when loaded may no longer
  // be showable. The state is left alone here and changes when the ad closes or fails to open.
  if (!_rewardedAd || !_rewardedAd->CanShowAd()) return;
  _rewardedAd->Show(OnMainThread<mobileads::Reward>([](const mobileads::Reward& r) {
    engine::Log::Info("Rewarded ad rewarded the user. Type: " + r.Type + ", amount: " + adtext::Number(r.Amount) + ".");
  }));
}

// ---------- app open ----------

void AdManager::LoadAppOpenAd() {
  LoadWithState(*this, &AdManager::OpenAdState, &AdManager::appOpenAd, &AdManager::ListenToOpenAdEvents, _adUnitOpenId,
                kOpenLines);
}

// Needs `appOpenAd` to be set. Closing and failing to open both give up the Ready state, so the
// used ad no longer counts as available.
void AdManager::ListenToOpenAdEvents() {
  engine::Ref<AdManager> self(this);
  auto ended = [self] {
    if (self) self->OpenAdState = AdState::NotAvailable;
  };
  ListenFullScreen(*appOpenAd, kOpenLines, ended, [ended](const AdError&) { ended(); });
}

}  // namespace game
