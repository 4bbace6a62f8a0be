/*
 * Gives static access to the clock of the current context. Values are read through
 * Context::Current() on each call and nothing is cached, so they follow whichever context is
 * current. The two setters log a warning and keep the old value when given unusable input.
 */
#include "engine/time.h"

#include <cmath>

#include "engine/context.h"
#include "engine/log.h"

namespace engine {

float Time::deltaTime() {
  const TimeState& t = Context::Current().time();
  // Inside a fixed step this is the fixed step length, so the same movement code suits both kinds
  // of update.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Context::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Context::Current().time().fixedDeltaTime; }
double Time::time() { return Context::Current().time().time; }
double Time::unscaledTime() { return Context::Current().time().unscaledTime; }
double Time::fixedTime() { return Context::Current().time().fixedTime; }
float Time::timeScale() { return Context::Current().time().timeScale; }
long long Time::frameCount() { return Context::Current().time().frameCount; }

void Time::SetTimeScale(float scale) {
  // Zero is accepted; negative, infinite and NaN values are not.
  if (!std::isfinite(scale) || scale < 0) {
    Log::Warning("Ignored an invalid time scale");
    return;
  }
  Context::Current().time().timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
  // Unlike the time scale, zero is refused too: a step of that length would advance nothing.
  if (!std::isfinite(step) || step <= 0) {
    Log::Warning("Ignored an invalid fixed step");
    return;
  }
  Context::Current().time().fixedDeltaTime = step;
}

}  // namespace engine
