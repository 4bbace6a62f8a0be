#pragma once
// Random numbers of the current context; seedable so tests and replays repeat.
#include <cstdint>
#include <random>

#include "engine/math.h"

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 5489u) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  // [min, max): max is excluded; when max <= min, min is returned.
  int Range(int min, int max);
  // [min, max], both included.
  float Range(float min, float max);
  float value();  // [0, 1]
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();

 private:
  std::mt19937 gen_;
};

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
  static Vec3 insideUnitSphere();
  static Vec2 insideUnitCircle();
};

}  // namespace engine
