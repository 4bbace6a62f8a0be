#pragma once
// Starters for delayed actions and value animations on the shared routine host. Every Play…,
// LerpNormalized and MoveTowards… operation starts its routine on the host and yields the
// handle; the …Enumerator, Delay… and Do operations only build the routine.
//
// A routine runs at once, inside the starting call, up to its first wait; after that once per
// frame. "Frame time" is scaled game time, except in the …UnscaleTime forms. An absent callback
// is skipped; the actions of PlayRoutine, PlayRoutineRequire and PlayManyRoutine are required.
// An error thrown by an action or callback ends that routine only (the engine logs it).
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"
#include "util/Quaternion.h"

namespace game {

class RoutineUtils {
 public:
  using Action = std::function<void()>;
  using FloatAction = std::function<void(float)>;
  using Vector3Action = std::function<void(engine::Vec3)>;
  using QuaternionAction = std::function<void(Quaternion)>;
  using Requirement = std::function<bool()>;
  using Speed = std::function<float(float)>;  // from the current value to a speed

  // --- started on the host ---
  // Runs `action` once `delay` seconds have passed; never within this call, even for 0.
  static engine::RoutineHandle PlayRoutine(Action action, float delay);
  static engine::RoutineHandle PlayRoutineRequire(Action action, float delay, Requirement req);
  // After `timeDelay`, each action in order with `timeBetween` after each; ends after the
  // wait that follows the last.
  static engine::RoutineHandle PlayManyRoutine(float timeDelay, float timeBetween, std::vector<Action> actions);
  static engine::RoutineHandle LerpNormalized(FloatAction onCallOnFrame, Action onFinished, float lerpSpeed,
                                              float startNormalized, float targetNormalized);
  static engine::RoutineHandle MoveTowards(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                           float speed);
  static engine::RoutineHandle MoveTowards(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                           Speed speed);
  // Moves a point at `speed` world units per second.
  static engine::RoutineHandle MoveTowards(engine::Vec3 start, engine::Vec3 end, Vector3Action onFrame,
                                           Action onFinished, float speed);
  // Blends from `start` to `end` at `normalizedSpeed` per second.
  static engine::RoutineHandle MoveTowards(Quaternion start, Quaternion end, QuaternionAction onFrame,
                                           Action onFinished, float normalizedSpeed);
  static engine::RoutineHandle MoveTowardsUnscaleTime(float start, float end, FloatAction onCallOnFrame,
                                                      Action onFinished, float speed);
  static engine::RoutineHandle MoveTowardsUnscaleTime(float start, float end, FloatAction onCallOnFrame,
                                                      Action onFinished, Speed speed);
  static engine::RoutineHandle MoveTowardsUnscaleTime(engine::Vec3 start, engine::Vec3 end, Vector3Action onFrame,
                                                      Action onFinished, float speed);

  // --- routines only ---
  static engine::Routine DelaySeconds(Action action, float delay);
  static engine::Routine DelaySecondsAndRequire(Action action, float delay, Requirement req);
  static engine::Routine DelayManySeconds(float timeDelay, float timeBetween, std::vector<Action> actions);
  // Approaches the target by a share of the distance each frame; finishes only on reaching 1,
  // so a target below 1 runs until stopped.
  static engine::Routine LerpNormalizedEnumerator(FloatAction onCallOnFrame, Action onFinished, float lerpSpeed,
                                                  float startNormalized, float targetNormalized);
  // The core of the MoveTowards family. From `start` equal to `end` it finishes at once with no
  // frame callback; otherwise the last frame callback receives exactly `end`.
  static engine::Routine MoveTowardsEnumerator(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                               Speed speed);
  static engine::Routine MoveTowardsUnscaleTimeEnumerator(float start, float end, FloatAction onCallOnFrame,
                                                          Action onFinished, Speed speed);
  // Runs `action` at its first step, waits one frame and ends.
  static engine::Routine Do(Action action);

 private:
  static engine::Routine MoveTowardsCore(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                         Speed speed, bool unscaled);
  static Speed Constant(float speed);
  static Speed PointSpeed(engine::Vec3 start, engine::Vec3 end, float speed);
};

}  // namespace game
