/*
 * Supplies the speed cap that the aimed guns share.
 */
#include "weapons/WeaponCore.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/serialize.h"

namespace game {

void WeaponCore::Reflect(engine::Fields<WeaponCore>& f) { ReflectBase(f); }
namespace {
constexpr float kAimedSpeedLimit = 10;
}

void WeaponCore::GunShot(engine::Vec3 /*touchPosition*/, engine::Vec2 /*direction*/) {
  engine::Rigidbody2D* b = body();
  if (!b) return;
  const engine::Vec2 v = b->velocity();
  // Only the length changes, not the direction: (12, 16) has the square 400, above 100, and
  // becomes (6, 8).
  if (v.SqrMagnitude() > kAimedSpeedLimit * kAimedSpeedLimit) b->SetVelocity(v.Normalized() * kAimedSpeedLimit);
}

}  // namespace game
