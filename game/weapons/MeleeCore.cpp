/*
 * Turns a held weapon with a second finger: Update works out the angle once a frame, and
 * FixedUpdate applies the latest one to the body on physics ticks.
 */
#include "weapons/MeleeCore.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/serialize.h"
#include "engine/transform.h"

namespace game {

void MeleeCore::Reflect(engine::Fields<MeleeCore>& f) { ReflectBase(f); }
namespace {

constexpr float kRad2Deg = 57.29577951308232f;

// Update may read touch 1 only because this asks for at least two touches.
bool Aiming(const ObjectCore& weapon) {
  return weapon.DragState == game::DragState::Selection && engine::Input::touchCount() > 1;
}

}  // namespace

void MeleeCore::Update() {
  GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  if (!gm || gm->State != Gameplay::Ingame || !Aiming(*this)) return;
  const engine::Touch second = engine::Input::GetTouch(1);
  if (second.phase != engine::TouchPhase::Moved && second.phase != engine::TouchPhase::Stationary) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec3 point = cam->ScreenToWorldPoint({second.position.x, second.position.y, 0});
  // With the weapon at (0, 0) and the finger at (1, 0), atan2(0, -1) gives 180 degrees, so +x
  // faces away.
  const engine::Vec3 self = transform().position();
  // From the finger to the weapon: +x ends up pointing away from the finger.
  rotation = std::atan2(self.y - point.y, self.x - point.x) * kRad2Deg;
}

void MeleeCore::FixedUpdate() {
  if (Aiming(*this))
    if (engine::Rigidbody2D* b = body()) b->MoveRotation(rotation);
  ObjectCore::FixedUpdate();
}

}  // namespace game
