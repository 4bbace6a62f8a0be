#pragma once
// The grenade: goes off on its first contact with anything (a bullet included) and when a
// blast reaches it. Wind and gravity push it like any weapon.
#include "core/Enums.h"
#include "engine/serialize_fwd.h"
#include "weapons/WeaponCore.h"

namespace game {

class GrenadeWeapon : public WeaponCore {
 public:
  float DamageZone = 5;  // blast radius, world units
  ParticleType particleType = ParticleType::None;

  static void Reflect(engine::Fields<GrenadeWeapon>& f);
  const char* TypeName() const override { return "GrenadeWeapon"; }

  // Once per life: the effect and the blast, then back to the pool.
  void Explosive();
  // Caught in another blast: goes off too.
  void CaculateDamageAOE(engine::Vec2 direction, float damage) override;

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
