#pragma once
// A box collider: a rectangle of `size` centred on `offset`, in its object's local space (the
// object's scale, rotation and mirror apply). A zero or tiny size still makes a small box, so
// a box that grows from nothing keeps working. Data fields: those of Collider2D and "size".
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  const char* TypeName() const override { return "BoxCollider2D"; }

  Vec2 size() const { return size_; }
  // Negative or non-finite sizes are refused with a warning.
  void SetSize(Vec2 size);

  int LocalOutline(Vec2 (&points)[8]) const override;

  static void Reflect(Fields<BoxCollider2D>& f);

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
