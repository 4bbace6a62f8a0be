#pragma once
// The ordinary blades and blunt weapons (axe, hammer, ice sword, katana, trident): everything
// they are comes from their template (sprite, colliders, mass, damage, element).
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "weapons/MeleeCore.h"

namespace game {

class MeleeWeapon : public MeleeCore {
 public:
  static void Reflect(engine::Fields<MeleeWeapon>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "MeleeWeapon"; }
};

}  // namespace game
