#pragma once
// The wind power: the receivers in its reach are pushed away from where it is painted.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "powers/PowerCore.h"

namespace game {

class WindPower : public PowerCore {
 public:
  WindPower() : PowerCore(PowerType::Wind) {}
  static void Reflect(engine::Fields<WindPower>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "WindPower"; }
};

}  // namespace game
