#include <algorithm>
#include <cmath>

#include "engine/tween/value_tween.h"

namespace engine {

PunchTween::PunchTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int vibrato,
                       float elasticity)
    : get_(std::move(get)),
      set_(std::move(set)),
      punch_(punch),
      vibrato_(std::max(vibrato, 1)),
      elasticity_(std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f) {
  ease = Ease::Linear;
}

float PunchTween::Swing(float t, int vibrato, float elasticity) {
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  const int swings = std::max(vibrato, 1);
  float x = t * static_cast<float>(swings);
  int k = std::min(static_cast<int>(x), swings - 1);
  float local = x - static_cast<float>(k);
  // Each swing is half a sine, so the value passes through the start between swings and the
  // motion never jumps; the swings shrink linearly to nothing.
  float amplitude = static_cast<float>(swings - k) / static_cast<float>(swings);
  float sign = (k % 2 == 0) ? 1.0f : -elasticity;
  return std::sin(kPi * local) * amplitude * sign;
}

bool PunchTween::SetFrom(const TweenValue& v) {
  if (const Vec3* p = std::get_if<Vec3>(&v)) {
    from_ = *p;
    hasFrom_ = true;
    return true;
  }
  return false;
}

void PunchTween::Begin() { start_ = hasFrom_ ? from_ : (get_ ? get_() : Vec3{}); }

void PunchTween::Apply(float p) {
  if (set_) set_(start_ + punch_ * Swing(p, vibrato_, elasticity_));
}

}  // namespace engine
