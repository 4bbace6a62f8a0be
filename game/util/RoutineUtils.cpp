/*
 * Builds coroutines for delays and value animations and hands them to the shared host. Point and
 * rotation moves become a scalar move from 0 to 1, whose step callback maps the fraction back to a
 * position or a blend; scalar moves, scaled or unscaled, all end in MoveTowardsCore. Callbacks are
 * moved into coroutine parameters, so they live in the coroutine's own frame and outlast the
 * starting call.
 */
#include "util/RoutineUtils.h"

#include <cmath>
#include <limits>

#include "engine/time.h"
#include "util/RoutineHost.h"
#include "util/WaitForSecondCache.h"

namespace game {

using engine::Routine;

engine::RoutineHandle RoutineUtils::PlayRoutine(Action action, float delay) {
  return RoutineHost::StartStaticRoutine(DelaySeconds(std::move(action), delay));
}

engine::RoutineHandle RoutineUtils::PlayRoutineRequire(Action action, float delay, Requirement req) {
  return RoutineHost::StartStaticRoutine(DelaySecondsAndRequire(std::move(action), delay, std::move(req)));
}

engine::RoutineHandle RoutineUtils::PlayManyRoutine(float timeDelay, float timeBetween, std::vector<Action> actions) {
  return RoutineHost::StartStaticRoutine(DelayManySeconds(timeDelay, timeBetween, std::move(actions)));
}

engine::RoutineHandle RoutineUtils::LerpNormalized(FloatAction onCallOnFrame, Action onFinished, float lerpSpeed,
                                                   float startNormalized, float targetNormalized) {
  return RoutineHost::StartStaticRoutine(LerpNormalizedEnumerator(std::move(onCallOnFrame), std::move(onFinished),
                                                                  lerpSpeed, startNormalized, targetNormalized));
}

engine::RoutineHandle RoutineUtils::MoveTowards(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                                float speed) {
  return MoveTowards(start, end, std::move(onCallOnFrame), std::move(onFinished), Constant(speed));
}

engine::RoutineHandle RoutineUtils::MoveTowards(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                                Speed speed) {
  return RoutineHost::StartStaticRoutine(
      MoveTowardsEnumerator(start, end, std::move(onCallOnFrame), std::move(onFinished), std::move(speed)));
}

engine::RoutineHandle RoutineUtils::MoveTowards(engine::Vec3 start, engine::Vec3 end, Vector3Action onFrame,
                                                Action onFinished, float speed) {
  // The lambda holds its own copies of both end points, so later changes to the caller's variables
  // do not bend the path. The fraction is clamped, which keeps the point on the segment.
  FloatAction step = [start, end, onFrame = std::move(onFrame)](float t) {
    if (onFrame) onFrame(start + (end - start) * engine::mathf::Clamp01(t));
  };
  return RoutineHost::StartStaticRoutine(
      MoveTowardsEnumerator(0, 1, std::move(step), std::move(onFinished), PointSpeed(start, end, speed)));
}

engine::RoutineHandle RoutineUtils::MoveTowards(Quaternion start, Quaternion end, QuaternionAction onFrame,
                                                Action onFinished, float normalizedSpeed) {
  FloatAction step = [start, end, onFrame = std::move(onFrame)](float t) {
    if (onFrame) onFrame(Quaternion::Lerp(start, end, t));
  };
  return RoutineHost::StartStaticRoutine(
      MoveTowardsEnumerator(0, 1, std::move(step), std::move(onFinished), Constant(normalizedSpeed)));
}

engine::RoutineHandle RoutineUtils::MoveTowardsUnscaleTime(float start, float end, FloatAction onCallOnFrame,
                                                           Action onFinished, float speed) {
  return MoveTowardsUnscaleTime(start, end, std::move(onCallOnFrame), std::move(onFinished), Constant(speed));
}

engine::RoutineHandle RoutineUtils::MoveTowardsUnscaleTime(float start, float end, FloatAction onCallOnFrame,
                                                           Action onFinished, Speed speed) {
  return RoutineHost::StartStaticRoutine(
      MoveTowardsUnscaleTimeEnumerator(start, end, std::move(onCallOnFrame), std::move(onFinished), std::move(speed)));
}

engine::RoutineHandle RoutineUtils::MoveTowardsUnscaleTime(engine::Vec3 start, engine::Vec3 end, Vector3Action onFrame,
                                                           Action onFinished, float speed) {
  FloatAction step = [start, end, onFrame = std::move(onFrame)](float t) {
    if (onFrame) onFrame(start + (end - start) * engine::mathf::Clamp01(t));
  };
  return RoutineHost::StartStaticRoutine(
      MoveTowardsUnscaleTimeEnumerator(0, 1, std::move(step), std::move(onFinished), PointSpeed(start, end, speed)));
}

Routine RoutineUtils::DelaySeconds(Action action, float delay) {
  co_await WaitForSecondCache::GetWFSCache(delay);
  action();
}

// The requirement is not consulted until the delay has passed; one that held only during the delay
// does not count.
Routine RoutineUtils::DelaySecondsAndRequire(Action action, float delay, Requirement req) {
  co_await WaitForSecondCache::GetWFSCache(delay);
  co_await engine::WaitUntil{req};
  action();
}

Routine RoutineUtils::DelayManySeconds(float timeDelay, float timeBetween, std::vector<Action> actions) {
  co_await WaitForSecondCache::GetWFSCache(timeDelay);
  // The references point into the vector held by the coroutine frame, so they stay valid across
  // the waits. With timeDelay 1 and timeBetween 0.5, three actions run at about 1, 1.5 and 2
  // seconds, and the routine ends at about 2.5.
  for (Action& action : actions) {
    action();
    co_await WaitForSecondCache::GetWFSCache(timeBetween);
  }
}

Routine RoutineUtils::LerpNormalizedEnumerator(FloatAction onCallOnFrame, Action onFinished, float lerpSpeed,
                                               float startNormalized, float targetNormalized) {
  float current = startNormalized;
  for (;;) {
    // The share is clamped to 1 so that a long frame lands on the target instead of overshooting.
    // From 0 to 1 with lerpSpeed 5 and frames of 0.1 seconds, the share is 0.5 and the values run
    // 0.5, 0.75, 0.875. The step comes before the first callback, so that callback already
    // includes one frame's progress.
    current += (targetNormalized - current) * engine::mathf::Clamp01(lerpSpeed * engine::Time::deltaTime());
    // The end test is against 1, not against the target. A target above 1 therefore also ends
    // here, and its last callback still receives exactly 1.
    if (current >= 1) {
      if (onCallOnFrame) onCallOnFrame(1);
      if (onFinished) onFinished();
      co_return;
    }
    if (onCallOnFrame) onCallOnFrame(current);
    co_await engine::NextFrame{};
  }
}

Routine RoutineUtils::MoveTowardsEnumerator(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                            Speed speed) {
  // Returns the core's routine as it is, without being a coroutine itself, so no extra layer or
  // wait is added.
  return MoveTowardsCore(start, end, std::move(onCallOnFrame), std::move(onFinished), std::move(speed), false);
}

Routine RoutineUtils::MoveTowardsUnscaleTimeEnumerator(float start, float end, FloatAction onCallOnFrame,
                                                       Action onFinished, Speed speed) {
  return MoveTowardsCore(start, end, std::move(onCallOnFrame), std::move(onFinished), std::move(speed), true);
}

Routine RoutineUtils::MoveTowardsCore(float start, float end, FloatAction onCallOnFrame, Action onFinished, Speed speed,
                                      bool unscaled) {
  // An empty speed function means one unit per second; calling it unreplaced would throw.
  if (!speed) speed = [](float) { return 1.0f; };
  // Equal ends need their own exit: the end test in the loop requires start to be strictly below
  // or above end, so it would never hold for them.
  if (start == end) {
    if (onFinished) onFinished();
    co_return;
  }
  float current = start;
  for (;;) {
    float dt = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // The speed is asked again at each step with the current value, which lets a caller ease in or
    // out. A speed of zero holds the value in place while the frame callback keeps running.
    float d = speed(current) * dt;
    float next;
    // A step that would reach or pass the end snaps to it. From 0 to 1 at speed 4 with frames of
    // 0.1 seconds, d is 0.4: the value goes 0.4, 0.8, and then the remaining 0.2 is below d, so it
    // becomes 1.
    if (std::fabs(end - current) <= d)
      next = end;
    else
      next = end - current >= 0 ? current + d : current - d;
    current = next;
    if ((start < end && current >= end) || (start > end && current <= end)) {
      if (onCallOnFrame) onCallOnFrame(end);
      if (onFinished) onFinished();
      co_return;
    }
    if (onCallOnFrame) onCallOnFrame(current);
    co_await engine::NextFrame{};
  }
}

Routine RoutineUtils::Do(Action action) {
  if (action) action();
  // The wait follows the action, so a routine awaiting this one resumes no earlier than the next
  // frame.
  co_await engine::NextFrame{};
}

RoutineUtils::Speed RoutineUtils::Constant(float speed) {
  return [speed](float) { return speed; };
}

RoutineUtils::Speed RoutineUtils::PointSpeed(engine::Vec3 start, engine::Vec3 end, float speed) {
  // A move of no length is over at its first step.
  float distance = (end - start).Magnitude();
  // Converts world units per second into a share of the path per second: 10 units at speed 5 give
  // 0.5, so the 0 to 1 move takes about two seconds.
  float normalized = distance > 0 ? speed / distance : std::numeric_limits<float>::infinity();
  return Constant(normalized);
}

}  // namespace game
