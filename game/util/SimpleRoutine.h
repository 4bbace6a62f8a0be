#pragma once
// A runner of timed routines on a scene object of the caller's choice, instead of the shared
// host: its routines stop when that object is deactivated or destroyed. Each operation starts
// one routine; when it ends the runner calls FinishAndDestroy with the operation's completion,
// so an auto-destructing runner cleans up after its work.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "util/Quaternion.h"

namespace engine {
class GameObject;
}

namespace game {

class SimpleRoutine : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  using FloatAction = std::function<void(float)>;
  using Vector3Action = std::function<void(engine::Vec3)>;
  using QuaternionAction = std::function<void(Quaternion)>;
  using Condition = std::function<bool()>;
  using Speed = std::function<float(float)>;

  SimpleRoutine() { SetTicks(0); }

  bool AutoDestruct = false;
  // Whether the runner made its own scene object (then it destroys that object, not only itself).
  bool IsMineSceneObject = false;

  // Adds a runner to `go`, or to a new object that the runner owns when `go` is null.
  static SimpleRoutine* Create(engine::GameObject* go, bool autoDestruct);

  // Runs `onFinished` (when present); then, with AutoDestruct, destroys at once the owned
  // object, or only this runner when the object is not its own.
  void FinishAndDestroy(const Action& onFinished);

  engine::RoutineHandle Delay(float delay, Action onFinished);
  engine::RoutineHandle WaitUntil(Condition condition, Action action);
  engine::RoutineHandle LerpNormalized(FloatAction onCallOnFrame, Action onFinished, float lerpSpeed,
                                       float startNormalized, float targetNormalized);
  engine::RoutineHandle MoveTowards(float start, float end, FloatAction onCallOnFrame, Action onFinished, float speed);
  engine::RoutineHandle MoveTowards(float start, float end, FloatAction onCallOnFrame, Action onFinished, Speed speed);
  engine::RoutineHandle MoveTowards(engine::Vec3 start, engine::Vec3 end, Vector3Action onFrame, Action onFinished,
                                    float speed);
  engine::RoutineHandle MoveTowards(Quaternion start, Quaternion end, QuaternionAction onFrame, Action onFinished,
                                    float normalizedSpeed);
  // Turns from `start` to `end` degrees along the shorter way at `speed` degrees per second.
  engine::RoutineHandle MoveTowardsAngle(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                         float speed);
  // Each frame: ends once `terminateFunc` holds, else runs `frameFunction`.
  engine::RoutineHandle CallRoutineForEveryFrame(Condition terminateFunc, Action frameFunction, Action onFinished);
  engine::RoutineHandle Routine(engine::Routine routine, Action completed);
  // Runs the routines one after another with `delayBetween` seconds between them.
  engine::RoutineHandle MergeSequence(std::vector<engine::Routine> routines, Action completed, float delayBetween);
  // Stops what runs; its completion is not called. With AutoDestruct the runner goes too.
  void StopRoutineManually();

 private:
  engine::RoutineHandle Run(engine::Routine body, Action onFinished);
  engine::Routine Wrap(engine::Routine body, Action onFinished);
  static engine::Routine Sequence(std::vector<engine::Routine> routines, float delayBetween);
};

}  // namespace game
