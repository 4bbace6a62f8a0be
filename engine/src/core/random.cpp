/*
 * Draws random numbers and points from one generator per source. value() and the point functions
 * build on the float Range, so each draw moves the same sequence on, and the results for a seed
 * depend on the order of calls. The Random functions use the source of the current Context.
 */
#include "engine/random.h"

#include <cmath>

#include "engine/context.h"

namespace engine {

int RandomSource::Range(int min, int max) {
  // max itself is excluded: Range(0, 3) gives 0, 1 or 2. An empty or reversed range returns min
  // without a draw.
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

float RandomSource::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  return min + (max - min) * d(gen_);
}

float RandomSource::value() { return Range(0.0f, 1.0f); }

Vec3 RandomSource::insideUnitSphere() {
  // Points of the cube outside the sphere, nearly half of them, are drawn again. This keeps the
  // spread even, but the number of draws varies.
  for (;;) {
    Vec3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Vec2 RandomSource::insideUnitCircle() {
  for (;;) {
    Vec2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

void Random::InitState(std::uint32_t seed) { Context::Current().random().Seed(seed); }
int Random::Range(int min, int max) { return Context::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return Context::Current().random().Range(min, max); }
float Random::value() { return Context::Current().random().value(); }
Vec3 Random::insideUnitSphere() { return Context::Current().random().insideUnitSphere(); }
Vec2 Random::insideUnitCircle() { return Context::Current().random().insideUnitCircle(); }

}  // namespace engine
