#pragma once
// The base of the blades, the blunt weapons, the spike saw and the thrown spear: a HeldWeapon
// (selected by a touch on its own collider, pushed by wind and gravity, knocked away by blasts).
// While a finger holds it, a second finger aims it: the weapon turns its local +x away from
// that finger (firearms turn towards it).
//
// It deals no damage itself: the body part it strikes reads its tag ("Melee" for a hit gated
// by the impact speed, "Melee-Dart" for a stab at any speed), its MeleeDamage and its element.
//
// Subclasses that override Start, OnEnable, OnDisable or FixedUpdate call the base.
#include "core/Enums.h"
#include "engine/serialize_fwd.h"
#include "objects/DamageSources.h"
#include "weapons/WeaponShared.h"

namespace game {

class MeleeCore : public HeldWeapon, public MeleeDamageSource {
 public:
  game::WeaponType MeleeType = game::WeaponType::Melee;  // catalogue category; read by no behaviour
  // A stab's damage, the strength of the element a hit carries, and the base of grinding.
  float MeleeDamage = 0;
  game::ParticleType particleType = game::ParticleType::None;  // None, Fire or Ice

  static void Reflect(engine::Fields<MeleeCore>& f);
  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    ObjectCore::ReflectBase(f);
    f("MeleeType", &MeleeCore::MeleeType);
    f("MeleeDamage", &MeleeCore::MeleeDamage);
    f("particleType", &MeleeCore::particleType);
  }
  const char* TypeName() const override { return "MeleeCore"; }

  // What a struck body part reads.
  float MeleeHitDamage() const override { return MeleeDamage; }
  ParticleType MeleeHitParticle() const override { return particleType; }

  // The aim angle (degrees) the second finger asked for last.
  float AimRotation() const { return rotation; }

 protected:
  void Update() override;
  void FixedUpdate() override;

 private:
  float rotation = 0;
  [[maybe_unused]] float forceMultiplier = 0.2f;
  [[maybe_unused]] float minimumVelocity = 1;
};

}  // namespace game
