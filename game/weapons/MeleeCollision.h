#pragma once
// A marker a weapon template may carry on a collider; it has no behaviour of its own (the
// contact rules live on the body parts).
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace game {

class MeleeCollision : public engine::Behaviour {
 public:
  static void Reflect(engine::Fields<MeleeCollision>& /*f*/) {}
  const char* TypeName() const override { return "MeleeCollision"; }
};

}  // namespace game
