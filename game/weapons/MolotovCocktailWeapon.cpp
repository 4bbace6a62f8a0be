/*
 * The fuse in Update, an area blast, a power, a tap and a bullet contact all end in Explosive,
 * which does nothing once the bottle is Broken. OnEnable refills the running timer from Timer,
 * which stays unchanged for the next use.
 */
#include "weapons/MolotovCocktailWeapon.h"

#include "engine/serialize.h"
#include "engine/time.h"
#include "weapons/Blast.h"

namespace game {

void MolotovCocktailWeapon::Reflect(engine::Fields<MolotovCocktailWeapon>& f) {
  WeaponCore::ReflectBase(f);
  f("DamageZone", &MolotovCocktailWeapon::DamageZone);
  f("particleType", &MolotovCocktailWeapon::particleType);
  f("Timer", &MolotovCocktailWeapon::Timer);
}

void MolotovCocktailWeapon::OnEnable() {
  WeaponCore::OnEnable();
  timer = Timer;
}

void MolotovCocktailWeapon::Update() {
  if (UtilityState == game::UtilityState::Broken) return;
  timer -= engine::Time::deltaTime();
  if (timer <= 0) Explosive();
}

void MolotovCocktailWeapon::Explosive() {
  if (UtilityState == game::UtilityState::Broken) return;
  // Broken is set before GoOff, so if the blast comes back to this bottle through
  // CaculateDamageAOE, the check above ends it.
  UtilityState = game::UtilityState::Broken;
  GoOff(*this, PoolName::ClusterExplosionRed, engine::Vec3{1, 1, 1}, DamageZone, particleType,
        PoolName::MolotovCocktail);
}

void MolotovCocktailWeapon::CaculateDamageAOE(engine::Vec2 /*direction*/, float /*damage*/) { Explosive(); }

void MolotovCocktailWeapon::InfluenceOfPower(const game::PowerData& power) {
  if (PowerSetsOff(power, GetPosition())) Explosive();
}

void MolotovCocktailWeapon::OnTouchBegan(const engine::RaycastHit2D& hit) {
  if (TapSetsOff(hit, gameObject())) Explosive();
}

void MolotovCocktailWeapon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (IsBulletContact(collision)) Explosive();
}

}  // namespace game
