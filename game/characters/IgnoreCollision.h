#pragma once
// Keeps the parts of one figure (or of one multi-body prop) from colliding with each other:
// every pair of the active colliders below this object ignores the other.
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace game {

class IgnoreCollision : public engine::Behaviour {
 public:
  IgnoreCollision() { SetTicks(0); }
  static void Reflect(engine::Fields<IgnoreCollision>&) {}
  const char* TypeName() const override { return "IgnoreCollision"; }

  // n x (n - 1) / 2 pairs of the n active colliders among this object and its children.
  void IgnoreCollisionObject();
};

}  // namespace game
