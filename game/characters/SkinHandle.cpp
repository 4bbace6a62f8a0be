/*
 * Applies wind and gravity to each rigid body of a prop and tracks whether the prop is being
 * touched. Start collects the bodies and has their colliders ignore one another; both power
 * methods then run Push over that list, reading position, size and scale from PowerData, which has
 * to be filled in beforehand. The touch handlers, attached in OnEnable and detached in OnDisable,
 * set DragState.
 */
#include "characters/SkinHandle.h"

#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/serialize.h"
#include "engine/transform.h"

namespace game {
namespace {

constexpr float kPowerReach = 20;  // powers weaken linearly to nothing at this distance
constexpr float kPowerForceScale = 0.02f;
constexpr float kTinyDistance = 0.00001f;
constexpr const char* kCenterName = "body-1";

}  // namespace

void SkinHandle::Reflect(engine::Fields<SkinHandle>& f) {
  ReflectBase(f);
  f("ignoreCollision", &SkinHandle::ignoreCollision);
}

void SkinHandle::Start() {
  rigidbody2Ds.clear();
  // Passing true takes in inactive bodies too, as the list is built just here; Push skips those
  // that are inactive at the time.
  for (engine::Rigidbody2D* rb : gameObject().GetComponentsInChildren<engine::Rigidbody2D>(true))
    rigidbody2Ds.emplace_back(rb);
  IgnoreCollision* ignore = ignoreCollision.Get();
  if (!ignore) ignore = gameObject().GetComponent<IgnoreCollision>();
  if (ignore) ignore->IgnoreCollisionObject();
}

// Falls back to the root when no such child exists, without caching it, so the next call looks
// again.
engine::Transform& SkinHandle::GetCenter() {
  if (engine::GameObject* c = center_.Get()) return c->transform();
  if (engine::Transform* c = transform().Find(kCenterName)) {
    center_ = &c->gameObject();
    return *c;
  }
  return transform();
}

void SkinHandle::OnEnable() {
  ObjectCore::OnEnable();
  GameEvent::OnTouchBegan += GameEvent::TouchBegan::Of<&SkinHandle::OnTouchBegan>(this);
  GameEvent::OnTouchEnded += GameEvent::TouchEnded::Of<&SkinHandle::OnTouchEnded>(this);
}

void SkinHandle::OnDisable() {
  ObjectCore::OnDisable();
  GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Of<&SkinHandle::OnTouchBegan>(this);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Of<&SkinHandle::OnTouchEnded>(this);
}

void SkinHandle::OnTouchBegan(const engine::RaycastHit2D& hit) {
  if (!hit.collider) return;
  if (hit.collider->transform().root() == &transform()) DragState = game::DragState::Selection;
}

void SkinHandle::OnTouchEnded(engine::Vec2 /*touchPosition*/) { DragState = game::DragState::None; }

void SkinHandle::Push(float sign) {
  const engine::Vec2 centre = PowerData.PowerPosition;
  const float scale = PowerData.PowerScale;
  for (const engine::Ref<engine::Rigidbody2D>& ref : rigidbody2Ds) {
    engine::Rigidbody2D* rb = ref.Get();
    if (!rb || !rb->gameObject().activeInHierarchy()) continue;
    const engine::Vec2 toCentre = centre - rb->position();
    const float d = toCentre.Magnitude();
    if (!(PowerData.PowerSize > d)) continue;
    // A body right on the centre has no direction, so it gets no push and a division by zero is
    // avoided.
    const engine::Vec2 u = d < kTinyDistance ? engine::Vec2{} : toCentre / d;
    // A pull 5 units from the centre with a scale of 2 gives an impulse of (20 - 5) * 2 * 0.02 =
    // 0.6.
    rb->AddForce(u * (sign * (kPowerReach - d) * scale * kPowerForceScale), engine::ForceMode2D::Impulse);
  }
}

void SkinHandle::WindPower() { Push(-1); }

void SkinHandle::GravityPower() { Push(1); }

}  // namespace game
