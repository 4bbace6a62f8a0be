/*
 * Sends both triggers, a collision and another blast, to Explosive, which leaves the work to GoOff
 * and gives no scale, so the effect keeps the pool's size.
 */
#include "weapons/GrenadeWeapon.h"

#include "engine/serialize.h"
#include "weapons/Blast.h"

namespace game {

void GrenadeWeapon::Reflect(engine::Fields<GrenadeWeapon>& f) {
  WeaponCore::ReflectBase(f);
  f("DamageZone", &GrenadeWeapon::DamageZone);
  f("particleType", &GrenadeWeapon::particleType);
}

void GrenadeWeapon::Explosive() {
  if (UtilityState == game::UtilityState::Broken) return;
  // Set first, so that the grenade's own broadcast, if it comes back here, stops at the check
  // above.
  UtilityState = game::UtilityState::Broken;
  GoOff(*this, PoolName::RocketExplosionRed, std::nullopt, DamageZone, particleType, PoolName::Grenade);
}

void GrenadeWeapon::CaculateDamageAOE(engine::Vec2 /*direction*/, float /*damage*/) { Explosive(); }

void GrenadeWeapon::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) { Explosive(); }

}  // namespace game
