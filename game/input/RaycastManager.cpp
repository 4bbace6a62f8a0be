/*
 * Polls the input once a frame and raises touch events on the bus for other behaviours to act on.
 * Update picks one of two paths by the game's state: touches while it runs, the mouse pointer
 * while it is paused. Both cast a ray through the main camera when a press begins, and both use
 * the shared state field so that drags and ends are raised just for a press whose beginning was
 * seen.
 */
#include "input/RaycastManager.h"

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/serialize.h"

namespace game {
namespace {
constexpr float kRayLength = 1000;
}  // namespace

void RaycastManager::Reflect(engine::Fields<RaycastManager>& f) { f("IngoreLayer", &RaycastManager::IngoreLayer); }

engine::RaycastHit2D RaycastManager::TouchRaycast(engine::Vec2 screenPosition) const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
  // The ray takes the layers to hit, so the ignored ones are inverted: an IngoreLayer value of 4
  // (bit 2) leaves every layer but layer 2.
  return engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y}, kRayLength,
                                    ~IngoreLayer.value);
}

void RaycastManager::Update() {
  if (GameManager::IsClickingUI()) return;
  GameManager* gm = GameManager::Instance();
  // Without a game manager the game counts as running.
  if (gm && gm->GameState == GameState::Pause)
    RaycastCheckingOnPauseState();
  else
    RaycastChecking();
}

void RaycastManager::RaycastChecking() {
  if (engine::Input::touchCount() == 0) {
    if (state == RaycastState::Running) {
      state = RaycastState::None;
      GameEvent::OnTouchEndedMethod({});  // vanished (cancelled) without an end phase
    }
    return;
  }
  const engine::Touch touch = engine::Input::GetTouch(0);
  const engine::Vec2 position = touch.position;
  switch (touch.phase) {
    case engine::TouchPhase::Began: {
      state = RaycastState::Running;
      engine::RaycastHit2D hit = TouchRaycast(position);
      GameManager* gm = GameManager::Instance();
      // Asked afresh at each test, because the mode can change in between: the switch to Ingame
      // below is one such change.
      auto mode = [gm] { return gm ? gm->State : Gameplay::None; };
      if (hit.collider) {
        // In spawn mode a touch on something that is already there grabs it instead of placing
        // a new item.
        if (gm && gm->State == Gameplay::Spawn) gm->State = Gameplay::Ingame;
        GameEvent::OnTouchBeganMethod(hit);
      } else if (mode() == Gameplay::Spawn) {
        GameEvent::OnTouchBeganMethod(position);
      }
      if (mode() != Gameplay::Spawn) GameEvent::OnTouchBeganMethod(position);
      break;
    }
    case engine::TouchPhase::Ended:
      // A touch whose beginning was skipped over the interface is not Running, so its end is not
      // reported either.
      if (state == RaycastState::Running) {
        state = RaycastState::None;
        GameEvent::OnTouchEndedMethod(position);
      }
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      if (state == RaycastState::Running) GameEvent::OnTouchDragMethod(position);
      break;
    case engine::TouchPhase::Cancelled:
      break;  // its end is reported in the first frame without touches
  }
}

void RaycastManager::RaycastCheckingOnPauseState() {
  const engine::Vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    // Set even when the ray hits nothing: move and end events follow for a press on empty space,
    // which raises no began event.
    state = RaycastState::Running;
    engine::RaycastHit2D hit = TouchRaycast(pointer);
    if (hit.collider) GameEvent::OnTouchBeganPauseStateMethod(&hit.collider->gameObject().transform());
  }
  if (engine::Input::GetMouseButton(0) && state == RaycastState::Running)
    GameEvent::OnTouchMovePauseStateMethod(pointer);
  if (engine::Input::GetMouseButtonUp(0) && state == RaycastState::Running) {
    state = RaycastState::None;
    GameEvent::OnTouchEndPauseStateMethod(pointer);
  }
}

}  // namespace game
