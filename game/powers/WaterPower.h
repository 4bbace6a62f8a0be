#pragma once
// The water power: a body of water that follows the finger. No receiver acts on its record;
// while it is painted, the power system nudges its level up or down with vertical drags.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "powers/PowerCore.h"

namespace game {

class WaterPower : public PowerCore {
 public:
  WaterPower() : PowerCore(PowerType::Water) {}
  static void Reflect(engine::Fields<WaterPower>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "WaterPower"; }
};

}  // namespace game
