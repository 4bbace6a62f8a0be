/*
 * Runs the boot and counts the ad timers. Awake settles which copy stays when a second one
 * appears, Start brings up the loading screen before asking for the init scene, and Update
 * advances three independent counters from the frame time. The loading counter also gates the
 * app-open ad check on resume. Saving happens on pause and on quit through a CoreLinks slot, which
 * may be empty.
 */
#include "core/Manager.h"

#include "core/CoreLinks.h"
#include "core/LoadingCanvas.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/serialize.h"
#include "engine/time.h"

namespace game {

void Manager::Reflect(engine::Fields<Manager>& f) {
  f("IsAds", &Manager::IsAds);
  f("IsServices", &Manager::IsServices);
  f("IsIngame", &Manager::IsIngame);
  f("IsLoading", &Manager::IsLoading);
  f("LoadingTimeEstimate", &Manager::LoadingTimeEstimate);
  f("LoadingTime", &Manager::LoadingTime);
  f("loadingCanvas", &Manager::loadingCanvas);
  f("IsCaculateSpaceInterstitialAd", &Manager::IsCaculateSpaceInterstitialAd);
  f("SpaceTimeInterstitialAdEstimate", &Manager::SpaceTimeInterstitialAdEstimate);
  f("SpaceTimeInterstitialAd", &Manager::SpaceTimeInterstitialAd);
  f("IsCaculateSpaceOpenAd", &Manager::IsCaculateSpaceOpenAd);
  f("SpaceOpenAdEstime", &Manager::SpaceOpenAdEstime);
  f("SpaceOpenAd", &Manager::SpaceOpenAd);
}

void Manager::Awake() {
  // Taken before the base call, which registers this object when no other is. HasInstance comes
  // first because Instance alone would search for an instance or create one.
  Manager* survivor = HasInstance() ? Instance() : nullptr;
  GlobalSingleton::Awake();
  if (!IsAlive()) {
    // The base has destroyed this copy, so the boot is restarted on the one that stays, and the
    // load below is skipped.
    if (survivor && survivor != this) survivor->RestartBoot();
    return;
  }
  // Every Awake runs before any Start, so the records are in before the music starts.
  if (auto& load = CoreLinks::Get().LoadStore) load();
}

void Manager::Start() {
  // A temporary instance (no loading screen from scene data) is not a boot: it serves a scene
  // opened on its own, and must not drag the game back through the init scene.
  LoadingCanvas* canvas = loadingCanvas.Get();
  if (!canvas) return;
  canvas->InitializedProgress();
  LoadScene(Scene::Init, LoadSceneMode::Single);
}

void Manager::RestartBoot() {
  ShowLoading();
  LoadScene(Scene::Init, LoadSceneMode::Single);
}

void Manager::LoadScene(Scene name, LoadSceneMode /*mode*/) { engine::SceneManager::LoadScene(static_cast<int>(name)); }

void Manager::CompleteLoading() {
  if (LoadingCanvas* canvas = loadingCanvas.Get()) canvas->CompleteProgress();
}
void Manager::ShowLoading() {
  if (LoadingCanvas* canvas = loadingCanvas.Get()) canvas->Show();
}
void Manager::HideLoading() {
  if (LoadingCanvas* canvas = loadingCanvas.Get()) canvas->Hide();
}

void Manager::Update() {
  CaculateLoadingTime();
  CaculateSpaceInterstitialAd();
  CaculateSpaceOpenAd();
}

void Manager::CaculateLoadingTime() {
  // The last step may overshoot: with an estimate of 15, a count of 14.99 and a 0.02 s frame end
  // at 15.01 and stay there.
  if (LoadingTime <= LoadingTimeEstimate) LoadingTime += engine::Time::deltaTime();
}

void Manager::CaculateSpaceInterstitialAd() {
  if (IsCaculateSpaceInterstitialAd) SpaceTimeInterstitialAd += engine::Time::deltaTime();
}

void Manager::CaculateSpaceOpenAd() {
  if (!IsCaculateSpaceOpenAd) return;
  SpaceOpenAd += engine::Time::deltaTime();
  // The period ends on the first frame past its length; zeroing the count gives the next period
  // its full length.
  if (SpaceOpenAd > SpaceOpenAdEstime) {
    IsCaculateSpaceOpenAd = false;
    SpaceOpenAd = 0;
  }
}

void Manager::ResetSpaceTimeInterstitalAd() {
  engine::Log::Info("Reset space time interstital ad");
  SpaceTimeInterstitialAd = 0;
}

bool Manager::IsCanShowInterstitialAdWithTime() const {
  return SpaceTimeInterstitialAd > SpaceTimeInterstitialAdEstimate;
}

bool Manager::IsSpaceOpenAd() const { return IsCaculateSpaceOpenAd; }

void Manager::OnApplicationPause(bool paused) {
  if (paused) {
    if (auto& save = CoreLinks::Get().SaveStore) save();
    return;
  }
  if (LoadingTime < LoadingTimeEstimate) return;
  if (auto& check = CoreLinks::Get().CheckingOpenAd) check();
}

void Manager::OnApplicationQuit() {
  // Saved before the base call, which drops the registered instance and sets the quit flag.
  if (auto& save = CoreLinks::Get().SaveStore) save();
  GlobalSingleton::OnApplicationQuit();
}

}  // namespace game
