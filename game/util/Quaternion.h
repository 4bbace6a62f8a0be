#pragma once
// A rotation in three dimensions, for the few helpers that speak in Euler angles. Euler angles
// are degrees applied about z, then x, then y (so a 2D object's turn is Euler(0, 0, z) and a
// mirrored one is Euler(0, 180, z)); eulerAngles reports each in [0, 360).
#include <cmath>

#include "engine/math.h"

namespace game {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {}; }

  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  constexpr bool operator==(const Quaternion&) const = default;

  static Quaternion AxisAngle(engine::Vec3 axis, float degrees) {
    float h = degrees * engine::kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
  }
  static Quaternion Euler(float ex, float ey, float ez) {
    return AxisAngle({0, 1, 0}, ey) * AxisAngle({1, 0, 0}, ex) * AxisAngle({0, 0, 1}, ez);
  }
  static Quaternion Euler(engine::Vec3 e) { return Euler(e.x, e.y, e.z); }

  engine::Vec3 eulerAngles() const {
    auto wrap = [](float radians) {
      float d = std::fmod(radians * engine::kRad2Deg, 360.0f);
      if (d < 0) d += 360.0f;
      return d >= 360.0f ? 0.0f : d;
    };
    float sinX = std::clamp(2 * (w * x - y * z), -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay, az;
    if (std::fabs(sinX) < 0.9999f) {
      ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
      az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {  // looking straight up or down: the z turn folds into y
      ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
      az = 0;
    }
    return {wrap(ax), wrap(ay), wrap(az)};
  }

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Quaternion Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-6f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }

  // The normalised linear blend, along the shorter arc, with t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = engine::mathf::Clamp01(t);
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    Quaternion r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                 a.w + (sign * b.w - a.w) * t};
    return r.Normalized();
  }

  // Applies the rotation to a vector.
  engine::Vec3 Rotate(engine::Vec3 v) const {
    Quaternion p{v.x, v.y, v.z, 0};
    Quaternion r = *this * p * Quaternion{-x, -y, -z, w};
    return {r.x, r.y, r.z};
  }
};

}  // namespace game
