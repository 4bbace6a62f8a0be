#pragma once
// Component replacement on vectors and rotations; each yields a new value.
#include <cmath>
#include <span>

#include "engine/math.h"
#include "engine/transform.h"
#include "util/Quaternion.h"

namespace game {

class VectorExtensions {
 public:
  static engine::Vec3 WithX(engine::Vec3 vec, float x) { return {x, vec.y, vec.z}; }
  static engine::Vec3 WithY(engine::Vec3 vec, float y) { return {vec.x, y, vec.z}; }
  static engine::Vec3 WithZ(engine::Vec3 vec, float z) { return {vec.x, vec.y, z}; }
  static engine::Vec3 AddX(engine::Vec3 vec, float x) { return {vec.x + x, vec.y, vec.z}; }
  static engine::Vec3 AddY(engine::Vec3 vec, float y) { return {vec.x, vec.y + y, vec.z}; }
  static engine::Vec3 WithXY(engine::Vec3 vec, float x, float y) { return {x, y, vec.z}; }
  static engine::Vec3 WithXZ(engine::Vec3 vec, float x, float z) { return {x, vec.y, z}; }
  static engine::Vec3 WithYZ(engine::Vec3 vec, float y, float z) { return {vec.x, y, z}; }
  static engine::Vec2 WithX(engine::Vec2 vec, float x) { return {x, vec.y}; }
  static engine::Vec2 WithY(engine::Vec2 vec, float y) { return {vec.x, y}; }
  // The rotation with the named Euler angle (degrees) set and the other two unchanged.
  static Quaternion WithY(const Quaternion& currentRotation, float y) {
    engine::Vec3 e = currentRotation.eulerAngles();
    return Quaternion::Euler(e.x, y, e.z);
  }
  static Quaternion WithZ(const Quaternion& currentRotation, float z) {
    engine::Vec3 e = currentRotation.eulerAngles();
    return Quaternion::Euler(e.x, e.y, z);
  }
  static engine::Vec2 Vector(float x, float y) { return {x, y}; }
  // The Chebyshev distance: the larger of the absolute differences of x and of y.
  static float BoxDistance(engine::Vec2 center, engine::Vec2 target) {
    return std::max(std::fabs(center.x - target.x), std::fabs(center.y - target.y));
  }
  // The x and z of a point as a 2D vector, and back with y = 0.
  static engine::Vec2 ToXZ(engine::Vec3 vec) { return {vec.x, vec.z}; }
  static engine::Vec3 ToXZtoXYZ(engine::Vec2 vec) { return {vec.x, 0, vec.y}; }
  // Linear blend, t not clamped.
  static engine::Vec3 Lerb(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }
  // Each component clamped to [min, max].
  static engine::Vec3 Clamp(engine::Vec3 vec, engine::Vec3 min, engine::Vec3 max) {
    return {std::clamp(vec.x, min.x, max.x), std::clamp(vec.y, min.y, max.y), std::clamp(vec.z, min.z, max.z)};
  }
  // The point of `points` nearest to `point`; `point` itself when there are none.
  static engine::Vec3 GetNearestPointToVector(engine::Vec3 point, std::span<const engine::Vec3> points) {
    engine::Vec3 best = point;
    float bestSq = -1;
    for (engine::Vec3 p : points) {
      float d = (p - point).SqrMagnitude();
      if (bestSq < 0 || d < bestSq) {
        bestSq = d;
        best = p;
      }
    }
    return best;
  }
  static engine::Vec2 GetNearestPointToVector(engine::Vec2 point, std::span<const engine::Vec2> points) {
    engine::Vec2 best = point;
    float bestSq = -1;
    for (engine::Vec2 p : points) {
      float d = (p - point).SqrMagnitude();
      if (bestSq < 0 || d < bestSq) {
        bestSq = d;
        best = p;
      }
    }
    return best;
  }
  // The transform nearest to `point` by world position; none when there are none.
  static engine::Transform* GetNearestPointToVector(engine::Vec3 point, std::span<engine::Transform* const> points) {
    engine::Transform* best = nullptr;
    float bestSq = -1;
    for (engine::Transform* t : points) {
      if (!t) continue;
      float d = (t->position() - point).SqrMagnitude();
      if (bestSq < 0 || d < bestSq) {
        bestSq = d;
        best = t;
      }
    }
    return best;
  }
};

}  // namespace game
