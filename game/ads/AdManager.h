#pragma once
// The one place where the game talks to the ad network. It starts the SDK, keeps one ad of each
// format loaded (banner, play interstitial, rewarded, app-open) plus a second interstitial kept
// for the game's opening, requests again whatever has failed or been used on a 5 s beat, and
// shows ads when the interface asks. Interstitials asked for in play are spaced by the
// Manager's timer; after any interstitial, app-open ads wait out the Manager's quiet period.
//
// Every SDK callback is brought to the main thread (MainThreadQueue) before its handler runs,
// so the states below are only ever touched there. A handler whose manager has gone does
// nothing.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdBannerSize.h"
#include "ads/AdState.h"
#include "core/GlobalSingleton.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"

namespace mobileads {
class BannerView;
class InterstitialAd;
class RewardedAd;
class AppOpenAd;
}  // namespace mobileads

namespace game {

class AdManager : public GlobalSingleton<AdManager> {
 public:
  using Action = std::function<void()>;

  // --- settings (scene data); the defaults are the network's published sample units ---
  std::string _adUnitId = "ca-app-pub-3940256099942544~3347511713";  // the app's id; not read here
  std::string _adUnitBannerId = "ca-app-pub-3940256099942544/6300978111";
  std::string _adUnitInterId = "ca-app-pub-3940256099942544/1033173712";
  std::string _adUnitInterOpenId = "ca-app-pub-3940256099942544/1033173712";
  std::string _adUnitRewardId = "ca-app-pub-3940256099942544/5224354917";
  std::string _adUnitOpenId = "ca-app-pub-3940256099942544/9257395921";
  // This device's test identifier (32 upper-case hexadecimal digits): it is always served test
  // ads. Empty: none.
  std::string _testDeviceId;
  AdBannerSize _status = AdBannerSize::FullWidth;
  // Shown with the banner and sized to its strip.
  engine::Ref<engine::GameObject> _bannerOverlay;

  // --- states ---
  AdState BannerAdState = AdState::NotAvailable;
  AdState InterAdState = AdState::NotAvailable;
  AdState RewardAdState = AdState::NotAvailable;
  AdState OpenAdState = AdState::NotAvailable;
  // Runs when the interstitial now on screen closes or fails to open; both interstitial
  // units share it.
  Action ActionOnAfterInterstitalAd;

  static void Reflect(engine::Fields<AdManager>& f);

  void ShowBannerAd();
  void HideBannerAd();
  void ShowInterstitialAdWithSpaceTime(Action afterAd = nullptr);
  void ShowInterstitialAd(Action afterAd = nullptr);
  void PromiseShowInterstitialAd(Action showAd, Action afterAd);
  void CancelPromiseInterstitialAd();
  void CheckingOpenAd();
  void ShowRewardedAd();
  void ShowAppOpenAd();
  bool IsAdAvailable() const;

  void LoadBannerAd();
  void LoadInterstitialAd();
  void LoadInterstitialOpenAd();
  void LoadRewardedAd();
  void LoadAppOpenAd();
  void CreateBannerView();
  void DestroyBannerView();
  void ListenToBannerAdEvents();
  void ListenToInterAdEvents();
  void ListenToRewardAdEvents();
  void ListenToOpenAdEvents();

  engine::Routine StartSequence();
  engine::Routine ShowInterstitialAdRoutine(Action showAd, Action afterAd);

  // --- for tests and the overlay ---
  int interstitialOpenReloadCount() const { return InterstitialOpenReloadCount; }
  bool initialized() const { return initialized_; }
  bool holdsOpeningInterstitial() const { return _interstitialOpenAd != nullptr; }
  const std::shared_ptr<mobileads::BannerView>& bannerView() const { return _bannerView; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReloadCheck();
  void ListenToOpeningInterAdEvents();
  // The overlay's strip: height in pixels and its middle at half that height.
  void FitBannerOverlay(float heightPx);
  // A full-width banner loaded for one screen width is loaded again when the width changes (a
  // resized window, a turned phone), and shown again if it was: it spans the new width.
  void FollowScreenWidth();
  int bannerScreenWidth_ = 0;

  float AfterAdReload = 5;
  float TimerAdReload = 0;
  std::shared_ptr<mobileads::BannerView> _bannerView;
  std::shared_ptr<mobileads::InterstitialAd> _interstitialAd;
  std::shared_ptr<mobileads::InterstitialAd> _interstitialOpenAd;
  int InterstitialOpenReloadCount = 0;
  engine::RoutineHandle interstitialAdRoutine;
  std::shared_ptr<mobileads::RewardedAd> _rewardedAd;
  std::shared_ptr<mobileads::AppOpenAd> appOpenAd;
  bool initialized_ = false;
};

}  // namespace game
