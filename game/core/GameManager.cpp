/*
 * Turns plain assignments to the play mode and map into reactions, and runs the play scene's
 * opening. Update compares the public fields with private copies of what was last acted on and
 * calls the change handlers, which reach the camera rig and map blocks through CoreLinks.
 * StartSequence runs beside this as a routine and reports to the Manager, whose flags the loading
 * screen polls.
 */
#include "core/GameManager.h"

#include "core/CoreLinks.h"
#include "core/Manager.h"
#include "core/PrefsOverride.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/scene_manager.h"
#include "engine/serialize.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

namespace game {
namespace {
constexpr float kOpeningDelay = 0.1f;
constexpr float kPlayCameraSize = 5.5f;
constexpr float kCameraZoomTime = 0.5f;
constexpr float kRayLength = 1000;
}  // namespace

// The acted-on copies are not reflected. If data sets State to Ingame, _state is still None at the
// first Update, so the mode is acted on then; a State left at None triggers nothing.
void GameManager::Reflect(engine::Fields<GameManager>& f) {
  f("GameState", &GameManager::GameState);
  f("State", &GameManager::State);
  f("Map", &GameManager::Map);
}

void GameManager::Start() { StartRoutine(StartSequence()); }

void GameManager::Update() {
  // The copy is updated before the handler runs, so a handler that assigns State again is noticed
  // on the next tick. A change undone between two ticks, such as None to Ingame and back, goes
  // unseen.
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
      if (auto& play = CoreLinks::Get().OnGameScene) {
        play();
      } else if (engine::Camera* camera = engine::Camera::main()) {
        engine::tween::Kill(*camera);  // where it is, without completing
        engine::tween::OrthoSize(*camera, kPlayCameraSize, kCameraZoomTime);
      }
      if (Manager* m = Manager::Instance()) m->IsCaculateSpaceInterstitialAd = true;
      break;
    case Gameplay::None:
      if (auto& home = CoreLinks::Get().OnMainScene) home();
      if (Manager* m = Manager::Instance()) m->IsCaculateSpaceInterstitialAd = false;
      break;
    // Power, Tool, Spawn and Remove keep the camera and the ad flag as the previous mode left
    // them.
    default:
      break;
  }
}

void GameManager::OnchangeMap(GameMap map) {
  if (auto& setMap = CoreLinks::Get().SetMapById) setMap(map);
}

bool GameManager::IsClickingUI() {
  return engine::Input::GetMouseButtonDown(0) && engine::EventSystem::currentSelectedGameObject() != nullptr;
}

engine::Collider2D* GameManager::RaycastChecking(engine::Vec3 touchPosition, int layerMask) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  engine::Ray ray = camera->ScreenPointToRay(touchPosition);
  // The side-view camera looks along z, so the ray has no x or y part: this tests the point.
  engine::RaycastHit2D hit = engine::Physics2D::Raycast({ray.origin.x, ray.origin.y},
                                                        {ray.direction.x, ray.direction.y}, kRayLength, ~layerMask);
  return hit.collider;
}

std::vector<engine::RaycastHit2D> GameManager::RaycastAllChecking(engine::Vec3 touchPosition, int layerMask) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  engine::Ray ray = camera->ScreenPointToRay(touchPosition);
  return engine::Physics2D::RaycastAll({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y}, kRayLength,
                                       ~layerMask);
}

void GameManager::ResetGame() { engine::SceneManager::LoadScene(static_cast<int>(Scene::Loading)); }

engine::Routine GameManager::StartSequence() {
  // IsIngame is raised only after this delay, and LoadingCanvas holds its bar until it sees the
  // flag.
  co_await engine::WaitForSeconds(kOpeningDelay);
  if (Manager* m = Manager::Instance()) m->IsIngame = true;

  CoreLinks::Action showAd = [] {
    if (Manager* m = Manager::Instance()) m->CompleteLoading();
  };
  // Setting LoadingTime to kLoadingOver satisfies the loading screen's last wait. The Manager is
  // looked up when the callback runs, since an ad may close much later.
  CoreLinks::Action afterAd = [] {
    if (Manager* m = Manager::Instance()) m->LoadingTime = kLoadingOver;
  };
  if (auto& promise = CoreLinks::Get().PromiseShowInterstitialAd)
    promise(showAd, afterAd);
  else
    afterAd();  // no ad manager in this build: no ad is ever ready

  co_await engine::NextFrame{};

  Popup popup = Popup::None;
  // One popup at most per start: while "Language" reads false it wins, and "Born" gets its turn on
  // a later start. With both true the routine ends before the banner is touched.
  if (!PrefsOverride::GetBool("Language", false))
    popup = Popup::Language;
  else if (!PrefsOverride::GetBool("Born", false))
    popup = Popup::Born;
  if (popup == Popup::None) co_return;

  if (auto& hideBanner = CoreLinks::Get().HideBannerAd) hideBanner();
  if (auto& show = CoreLinks::Get().ShowPopup) show(popup);
}

}  // namespace game
