#pragma once
// The land mine: arms when it first touches a map surface (an object named "Block Box"), and
// from then on the next contact with anything but a surface sets it off. The arming contact
// never does. Blasts only knock it away, and powers push it like any weapon. Nothing disarms
// it: a mine armed once stays armed when the pool hands it out again.
#include "core/Enums.h"
#include "engine/serialize_fwd.h"
#include "weapons/WeaponCore.h"

namespace game {

class LandMineWeapon : public WeaponCore {
 public:
  bool IsActive = false;  // armed
  float DamageZone = 5;   // blast radius, world units
  ParticleType particleType = ParticleType::None;

  static void Reflect(engine::Fields<LandMineWeapon>& f);
  const char* TypeName() const override { return "LandMineWeapon"; }

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
