/*
 * Every trigger, whether an area blast, a power, a touch or a collision, ends in Explosive, which
 * runs once per placement: it marks the bomb Broken, and Initialized sets it back to Normal. GoOff
 * does the shared work; the camera shake, the tripled effect and the timed turn are added here.
 */
#include "weapons/AtomBombWeapon.h"

#include "engine/serialize.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "input/CameraHandle.h"
#include "weapons/Blast.h"

namespace game {
namespace {
constexpr float kNoseDown = -90;  // degrees about z
constexpr float kTurnSeconds = 2;
constexpr float kEffectScale = 3;
}  // namespace

void AtomBombWeapon::Reflect(engine::Fields<AtomBombWeapon>& f) {
  WeaponCore::ReflectBase(f);
  f("DamageZone", &AtomBombWeapon::DamageZone);
  f("particleType", &AtomBombWeapon::particleType);
}

void AtomBombWeapon::Initialized(PoolName id, bool /*isReverse*/) {
  Id = id;
  UtilityState = game::UtilityState::Normal;
  // A bomb reused from the pool could still be turning from its last placement, and that turn
  // would fight the new one.
  engine::tween::Kill(transform());
  engine::tween::Rotate(transform(), kNoseDown, kTurnSeconds, engine::RotateMode::Fast);
}

void AtomBombWeapon::Explosive() {
  if (UtilityState == game::UtilityState::Broken) return;
  // Set before GoOff, whose broadcast can come back here through CaculateDamageAOE; the check
  // above then ends the inner call.
  UtilityState = game::UtilityState::Broken;
  if (CameraHandle::HasInstance()) CameraHandle::Instance()->ShakeCamera();
  GoOff(*this, PoolName::ClusterExplosionRed, engine::Vec3{kEffectScale, kEffectScale, kEffectScale}, DamageZone,
        particleType, PoolName::NuclearBomb);
}

void AtomBombWeapon::CaculateDamageAOE(engine::Vec2 /*direction*/, float /*damage*/) { Explosive(); }

void AtomBombWeapon::InfluenceOfPower(const game::PowerData& power) {
  if (PowerSetsOff(power, GetPosition())) Explosive();
}

void AtomBombWeapon::OnTouchBegan(const engine::RaycastHit2D& hit) {
  if (TapSetsOff(hit, gameObject())) Explosive();
}

void AtomBombWeapon::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) { Explosive(); }

}  // namespace game
