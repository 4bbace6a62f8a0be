#pragma once
// The atom bomb: turns nose-down as it is placed and goes off on its first contact with
// anything (the ground included), on a tap in free play, in another blast, or when lightning
// or fire reaches it. Its blast shows the big effect at three times its size and shakes the
// camera. It is never selected by a touch, and powers never push it: it keeps none.
#include "core/Enums.h"
#include "engine/serialize_fwd.h"
#include "weapons/WeaponCore.h"

namespace game {

class AtomBombWeapon : public WeaponCore {
 public:
  float DamageZone = 5;  // blast radius, world units
  ParticleType particleType = ParticleType::None;

  static void Reflect(engine::Fields<AtomBombWeapon>& f);
  const char* TypeName() const override { return "AtomBombWeapon"; }

  void Initialized(PoolName id, bool isReverse) override;
  void Explosive();
  void CaculateDamageAOE(engine::Vec2 direction, float damage) override;
  void InfluenceOfPower(const game::PowerData& power) override;
  void OnTouchBegan(const engine::RaycastHit2D& hit) override;

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
