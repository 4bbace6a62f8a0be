#pragma once
// The legendary sword: a blade of its own kind, all of whose values (its fire among them)
// come from its template.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "weapons/MeleeCore.h"

namespace game {

class ExcaliburWeapon : public MeleeCore {
 public:
  static void Reflect(engine::Fields<ExcaliburWeapon>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "ExcaliburWeapon"; }
};

}  // namespace game
