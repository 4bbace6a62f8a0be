#pragma once
// The ice power: the figures' parts in its reach freeze.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "powers/PowerCore.h"

namespace game {

class IcePower : public PowerCore {
 public:
  IcePower() : PowerCore(PowerType::Ice) {}
  static void Reflect(engine::Fields<IcePower>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "IcePower"; }
};

}  // namespace game
