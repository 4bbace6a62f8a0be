/*
 * Cycles the game through its speeds by writing the fixed step and, unless paused, the time scale;
 * the speed is read back from the step.
 */
#include "core/SlowMotion.h"

#include <cmath>

#include "engine/time.h"

namespace game::SlowMotion {

namespace {

void Apply(float speed, bool running) {
  engine::Time::SetFixedDeltaTime(kFixedStep * speed);
  if (running) engine::Time::SetTimeScale(speed);
}

}  // namespace

float Speed() {
  // A step of 0.005 gives 0.25. The nearest entry is returned, not the ratio, so rounding cannot
  // upset the exact comparison in Next.
  const float ratio = engine::Time::fixedDeltaTime() / kFixedStep;
  float best = kSpeeds[0];
  for (float s : kSpeeds)
    if (std::fabs(s - ratio) < std::fabs(best - ratio)) best = s;
  return best;
}

float Next() {
  const float current = Speed();
  std::size_t i = 0;
  while (i < std::size(kSpeeds) && kSpeeds[i] != current) ++i;
  const float next = kSpeeds[(i + 1) % std::size(kSpeeds)];
  Apply(next, engine::Time::timeScale() > 0);
  return next;
}

void Resume() { engine::Time::SetTimeScale(Speed()); }

void Reset() { Apply(kSpeeds[0], true); }

std::string Label(float speed) {
  if (speed == 0.5f) return "0.5x";
  if (speed == 0.25f) return "0.25x";
  return "1x";
}

}  // namespace game::SlowMotion
