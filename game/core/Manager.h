#pragma once
// The loading manager: a global service that boots the game through the init scene into the
// play scene behind the loading screen, and keeps the timers that space the ads (the time
// since the last interstitial ad, and a quiet period after any interstitial ad during which no
// app-open ad is shown).
#include "core/Enums.h"
#include "core/GlobalSingleton.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace game {

class LoadingCanvas;

// The loading time at which the loading screen completes: the game manager sets it once the
// opening ad is over, and the loading screen waits for it.
inline constexpr float kLoadingOver = 15;

// Only single loads exist: every object not marked to survive is replaced.
enum class LoadSceneMode : std::int32_t { Single = 0 };

class Manager : public GlobalSingleton<Manager> {
 public:
  bool IsAds = false;                          // the ad manager has requested its first ads
  bool IsServices = false;                     // the app-services bootstrap has finished its start step
  bool IsIngame = false;                       // the play scene has started
  bool IsLoading = false;                      // the loading screen is up
  float LoadingTimeEstimate = 15;              // seconds after which loading counts as over
  float LoadingTime = 0;                       // counted up to just above the estimate
  bool IsCaculateSpaceInterstitialAd = false;  // count play time towards the next interstitial
  float SpaceTimeInterstitialAdEstimate = 60;  // seconds between interstitial ads
  float SpaceTimeInterstitialAd = 0;           // seconds counted since the last one
  bool IsCaculateSpaceOpenAd = false;          // the app-open quiet period runs
  float SpaceOpenAdEstime = 10;                // its length in seconds
  float SpaceOpenAd = 0;                       // seconds counted in it

  static void Reflect(engine::Fields<Manager>& f);

  void LoadScene(Scene name, LoadSceneMode mode = LoadSceneMode::Single);
  void CompleteLoading();
  void ShowLoading();
  void HideLoading();

  void CaculateLoadingTime();
  void CaculateSpaceInterstitialAd();
  void CaculateSpaceOpenAd();
  void ResetSpaceTimeInterstitalAd();
  bool IsCanShowInterstitialAdWithTime() const;
  bool IsSpaceOpenAd() const;

  LoadingCanvas* loadingScreen() const { return loadingCanvas.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // The loading scene was loaded again (the game's reset): its copy of this service has just
  // destroyed itself, and the boot runs again behind the loading screen.
  void RestartBoot();

  engine::Ref<LoadingCanvas> loadingCanvas;
};

}  // namespace game
