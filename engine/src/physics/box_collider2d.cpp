#include "engine/physics/box_collider2d.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "physics_world.h"

namespace engine {

void BoxCollider2D::Reflect(Fields<BoxCollider2D>& f) {
  ReflectCollider(f);
  f("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
  if (!detail::InRange(size) || size.x < 0 || size.y < 0) {
    Log::Warning("Ignored the box size (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ") for '" +
                 gameObject().name() + "': sizes are finite and not negative");
    return;
  }
  size_ = size;
  ShapeChanged();
}

int BoxCollider2D::LocalOutline(Vec2 (&points)[8]) const {
  Vec2 h = size_ * 0.5f;
  points[0] = offset() + Vec2(-h.x, -h.y);
  points[1] = offset() + Vec2(h.x, -h.y);
  points[2] = offset() + Vec2(h.x, h.y);
  points[3] = offset() + Vec2(-h.x, h.y);
  return 4;
}

}  // namespace engine
