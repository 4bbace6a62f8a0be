#pragma once
// The gravity power: the receivers in its reach are pulled towards where it is painted.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "powers/PowerCore.h"

namespace game {

class GravityPower : public PowerCore {
 public:
  GravityPower() : PowerCore(PowerType::Gravity) {}
  static void Reflect(engine::Fields<GravityPower>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "GravityPower"; }
};

}  // namespace game
