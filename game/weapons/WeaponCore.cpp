#include "weapons/WeaponCore.h"

#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "weapons/WeaponShared.h"

namespace game {
namespace {
constexpr float kAimedSpeedLimit = 10;
}

void WeaponCore::Start() { rb = gameObject().GetComponent<engine::Rigidbody2D>(); }

engine::Rigidbody2D* WeaponCore::body() {
  if (!rb.Get()) rb = gameObject().GetComponent<engine::Rigidbody2D>();
  return rb.Get();
}

void WeaponCore::OnEnable() {
  ObjectCore::OnEnable();
  GameEvent::OnTouchBegan += GameEvent::TouchBegan::Of<&WeaponCore::OnTouchBegan>(this);
  GameEvent::OnTouchEnded += GameEvent::TouchEnded::Of<&WeaponCore::OnTouchEnded>(this);
}

void WeaponCore::OnDisable() {
  ObjectCore::OnDisable();
  GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Of<&WeaponCore::OnTouchBegan>(this);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Of<&WeaponCore::OnTouchEnded>(this);
}

void WeaponCore::OnTouchBegan(const engine::RaycastHit2D& hit) {
  if (TouchSelectsWeapon(hit, Tag, gameObject())) DragState = game::DragState::Selection;
}

void WeaponCore::OnTouchEnded(engine::Vec2 /*touchPosition*/) { DragState = game::DragState::None; }

void WeaponCore::GunShot(engine::Vec3 /*touchPosition*/, engine::Vec2 /*direction*/) {
  engine::Rigidbody2D* b = body();
  if (!b) return;
  const engine::Vec2 v = b->velocity();
  if (v.SqrMagnitude() > kAimedSpeedLimit * kAimedSpeedLimit) b->SetVelocity(v.Normalized() * kAimedSpeedLimit);
}

void WeaponCore::CaculateDamageAOE(engine::Vec2 direction, float /*damage*/) { KnockWeaponBack(body(), direction); }

void WeaponCore::WindPower() { PushWeaponByPower(body(), GetPosition(), PowerData, -1); }

void WeaponCore::GravityPower() { PushWeaponByPower(body(), GetPosition(), PowerData, 1); }

}  // namespace game
