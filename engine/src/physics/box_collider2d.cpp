#include "engine/physics/box_collider2d.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "physics_world.h"

namespace engine {

namespace {

// Far beyond any map (whose walls are tens of units) and far below what overflows a body's
// mass and inertia in single precision.
constexpr float kMaxBoxSide = 10000;
// Smaller than a pixel of a sprite (1/16 unit) by far; a thinner box is a mistake in data.
constexpr float kMinDataBoxSide = 0.001f;

std::string DataBoxSizeProblem(const Vec2& size) {
  if (std::isfinite(size.x) && std::isfinite(size.y) && size.x >= kMinDataBoxSide && size.y >= kMinDataBoxSide &&
      size.x <= kMaxBoxSide && size.y <= kMaxBoxSide)
    return {};
  return "a box's sides are between 0.001 and 10000 units (got " + std::to_string(size.x) + ", " +
         std::to_string(size.y) + ")";
}

}  // namespace

void BoxCollider2D::Reflect(Fields<BoxCollider2D>& f) {
  ReflectCollider(f);
  f("size", &BoxCollider2D::size_, DataBoxSizeProblem);
}

void BoxCollider2D::SetSize(Vec2 size) {
  if (!detail::InRange(size) || size.x < 0 || size.y < 0 || size.x > kMaxBoxSide || size.y > kMaxBoxSide) {
    Log::Warning("Ignored the box size (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ") for '" +
                 gameObject().name() + "': sizes are finite, not negative and at most 10000");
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
