#pragma once
// The spike saw grinds: for every physics step that it keeps touching a body part, the part
// loses a tenth of MeleeDamage and is nudged (UtilityCollision::AddDamageStay). Its first
// touch is an ordinary "Melee" hit, gated by the impact speed.
#include "weapons/MeleeCore.h"

namespace game {

class SpikeSawWeapon : public MeleeCore {
 public:
  static void Reflect(engine::Fields<SpikeSawWeapon>& f);
  const char* TypeName() const override { return "SpikeSawWeapon"; }

  void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

}  // namespace game
