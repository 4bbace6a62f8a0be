/*
 * Gives held weapons their selection by touch, their body and their answer to blasts and powers.
 * OnEnable and OnDisable add and remove the same two touch handlers, so touches change DragState
 * only while the weapon is enabled. Forces go to whatever body() returns, and a weapon without a
 * body is not pushed.
 */
#include "weapons/WeaponShared.h"

#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {
namespace {
constexpr float kPowerReach = 20;
}

void HeldWeapon::Start() { rb = gameObject().GetComponent<engine::Rigidbody2D>(); }

// Looks again while the reference is empty, so it works before Start; callers must still expect
// null.
engine::Rigidbody2D* HeldWeapon::body() {
  if (!rb.Get()) rb = gameObject().GetComponent<engine::Rigidbody2D>();
  return rb.Get();
}

void HeldWeapon::OnEnable() {
  ObjectCore::OnEnable();
  GameEvent::OnTouchBegan += GameEvent::TouchBegan::Of<&HeldWeapon::OnTouchBegan>(this);
  GameEvent::OnTouchEnded += GameEvent::TouchEnded::Of<&HeldWeapon::OnTouchEnded>(this);
}

void HeldWeapon::OnDisable() {
  ObjectCore::OnDisable();
  GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Of<&HeldWeapon::OnTouchBegan>(this);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Of<&HeldWeapon::OnTouchEnded>(this);
}

void HeldWeapon::OnTouchBegan(const engine::RaycastHit2D& hit) {
  if (!hit.collider) return;
  const engine::GameObject& touched = hit.collider->gameObject();
  if (touched.CompareTag(Tag) && &touched == &gameObject()) DragState = game::DragState::Selection;
}

void HeldWeapon::OnTouchEnded(engine::Vec2 /*touchPosition*/) { DragState = game::DragState::None; }

void HeldWeapon::CaculateDamageAOE(engine::Vec2 direction, float /*damage*/) {
  if (engine::Rigidbody2D* b = body()) b->AddForce(direction * -1.0f, engine::ForceMode2D::Impulse);
}

void HeldWeapon::WindPower() { PushByPower(-1); }

void HeldWeapon::GravityPower() { PushByPower(1); }

void HeldWeapon::PushByPower(float sign) {
  engine::Rigidbody2D* b = body();
  if (!b) return;
  const engine::Vec2 position = GetPosition();
  const engine::Vec2 toPower = PowerData.PowerPosition - position;
  // At 5 units k is 15, at 20 it is 0, and at 25 it is -5, which reverses the push.
  const float k = kPowerReach - toPower.Magnitude();
  b->AddForce(toPower.Normalized() * (k * sign * PowerData.PowerScale));
}

}  // namespace game
