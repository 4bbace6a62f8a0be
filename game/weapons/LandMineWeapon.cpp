/*
 * Contacts drive a one-way sequence, from unarmed to armed to Broken, and the last step hands the
 * mine to GoOff.
 */
#include "weapons/LandMineWeapon.h"

#include "engine/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/serialize.h"
#include "weapons/Blast.h"

namespace game {
namespace {
constexpr std::string_view kSurface = "Block Box";
}

void LandMineWeapon::Reflect(engine::Fields<LandMineWeapon>& f) {
  WeaponCore::ReflectBase(f);
  f("IsActive", &LandMineWeapon::IsActive);
  f("DamageZone", &LandMineWeapon::DamageZone);
  f("particleType", &LandMineWeapon::particleType);
}

void LandMineWeapon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const bool surface = collision.gameObject && collision.gameObject->name() == kSurface;
  if (!IsActive) {
    if (!surface) return;
    IsActive = true;
  }
  // The contact that has just armed the mine is a surface, so it leaves here; the Broken test
  // keeps a later contact from calling GoOff twice.
  if (surface || UtilityState == game::UtilityState::Broken) return;
  UtilityState = game::UtilityState::Broken;
  GoOff(*this, PoolName::RocketExplosionRed, std::nullopt, DamageZone, particleType, PoolName::LandMine);
}

}  // namespace game
