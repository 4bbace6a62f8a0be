#include "core/GameManager.h"

#include "core/CoreLinks.h"
#include "core/Manager.h"
#include "core/PrefsOverride.h"
#include "engine/render/camera.h"
#include "engine/scene_manager.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {
constexpr float kOpeningDelay = 0.1f;
constexpr float kLoadingOver = 15;
constexpr float kPlayCameraSize = 5.5f;
constexpr float kCameraZoomTime = 0.5f;
}  // namespace

void GameManager::Reflect(engine::Fields<GameManager>& f) {
  f("GameState", &GameManager::GameState)("State", &GameManager::State)("Map", &GameManager::Map);
}

void GameManager::Start() { StartRoutine(StartSequence()); }

void GameManager::Update() {
  if (State != _state) {
    _state = State;
    OnChangeState(State);
  }
  if (Map != _map) {
    _map = Map;
    OnchangeMap(Map);
  }
}

void GameManager::OnChangeState(Gameplay state) {
  switch (state) {
    case Gameplay::Ingame:
      if (engine::Camera* camera = engine::Camera::main()) {
        engine::tween::Kill(*camera);  // where it is, without completing
        engine::tween::OrthoSize(*camera, kPlayCameraSize, kCameraZoomTime);
      }
      if (Manager* m = Manager::Instance()) m->IsCaculateSpaceInterstitialAd = true;
      break;
    case Gameplay::None:
      if (auto& home = CoreLinks::Get().OnMainScene) home();
      if (Manager* m = Manager::Instance()) m->IsCaculateSpaceInterstitialAd = false;
      break;
    default:
      break;
  }
}

void GameManager::OnchangeMap(GameMap map) {
  if (auto& setMap = CoreLinks::Get().SetMapById) setMap(map);
}

void GameManager::ResetGame() { engine::SceneManager::LoadScene(static_cast<int>(Scene::Loading)); }

engine::Routine GameManager::StartSequence() {
  co_await engine::WaitForSeconds(kOpeningDelay);
  if (Manager* m = Manager::Instance()) m->IsIngame = true;

  CoreLinks::Action showAd = [] {
    if (Manager* m = Manager::Instance()) m->CompleteLoading();
  };
  CoreLinks::Action afterAd = [] {
    if (Manager* m = Manager::Instance()) m->LoadingTime = kLoadingOver;
  };
  if (auto& promise = CoreLinks::Get().PromiseShowInterstitialAd)
    promise(showAd, afterAd);
  else
    afterAd();  // no ad manager in this build: no ad is ever ready

  co_await engine::NextFrame{};

  Popup popup = Popup::None;
  if (!PrefsOverride::GetBool("Language", false))
    popup = Popup::Language;
  else if (!PrefsOverride::GetBool("Born", false))
    popup = Popup::Born;
  if (popup == Popup::None) co_return;

  if (auto& hideBanner = CoreLinks::Get().HideBannerAd) hideBanner();
  if (auto& show = CoreLinks::Get().ShowPopup) show(popup);
}

}  // namespace game
