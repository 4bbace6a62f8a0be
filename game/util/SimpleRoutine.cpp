/*
 * Runs timed operations on a component, each as a body routine inside Wrap, which awaits the body
 * and then calls FinishAndDestroy. The operations reach StartRoutine through Run. Lerps and moves
 * borrow their coroutines from RoutineUtils but pass them a null completion, because the runner
 * calls the real one itself just before any cleanup. Stopping by hand bypasses Wrap and does the
 * cleanup directly.
 */
#include "util/SimpleRoutine.h"

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/templates.h"
#include "engine/time.h"
#include "util/RoutineUtils.h"

namespace game {

SimpleRoutine* SimpleRoutine::Create(engine::GameObject* go, bool autoDestruct) {
  // Ownership is noted before go is replaced; afterwards a caller's object and a new one could not
  // be told apart.
  bool mine = go == nullptr;
  if (mine) go = engine::GameObject::Create("SimpleRoutine");
  auto* runner = go->AddComponent<SimpleRoutine>();
  runner->AutoDestruct = autoDestruct;
  runner->IsMineSceneObject = mine;
  return runner;
}

void SimpleRoutine::FinishAndDestroy(const Action& onFinished) {
  if (onFinished) onFinished();
  // The completion has already run and may have destroyed this runner, hence the life check before
  // destroying it here. An auto-destructing runner suits one operation at a time, since the first
  // to finish removes it even if others are still running.
  if (!AutoDestruct || !IsAlive()) return;
  if (IsMineSceneObject)
    engine::DestroyImmediate(&gameObject());
  else
    engine::DestroyImmediate(this);
}

engine::RoutineHandle SimpleRoutine::Run(engine::Routine body, Action onFinished) {
  return StartRoutine(Wrap(std::move(body), std::move(onFinished)));
}

engine::Routine SimpleRoutine::Wrap(engine::Routine body, Action onFinished) {
  co_await std::move(body);
  FinishAndDestroy(onFinished);
}

engine::RoutineHandle SimpleRoutine::Delay(float delay, Action onFinished) {
  // The lambda captures nothing and takes the delay as a parameter on purpose. Parameters are
  // copied into the coroutine frame, while captures would stay in the closure, which is gone once
  // this call returns.
  auto body = [](float d) -> engine::Routine { co_await engine::WaitForSeconds(d); };
  return Run(body(delay), std::move(onFinished));
}

engine::RoutineHandle SimpleRoutine::WaitUntil(Condition condition, Action action) {
  auto body = [](Condition c) -> engine::Routine {
    // A condition that already holds ends the body without entering the engine's wait.
    if (c && c()) co_return;
    co_await engine::WaitUntil{std::move(c)};
  };
  return Run(body(std::move(condition)), std::move(action));
}

engine::RoutineHandle SimpleRoutine::LerpNormalized(FloatAction onCallOnFrame, Action onFinished, float lerpSpeed,
                                                    float startNormalized, float targetNormalized) {
  // With a target below 1 the body does not finish by itself, so neither the completion nor the
  // automatic cleanup comes until the routine is stopped by hand.
  return Run(RoutineUtils::LerpNormalizedEnumerator(std::move(onCallOnFrame), nullptr, lerpSpeed, startNormalized,
                                                    targetNormalized),
             std::move(onFinished));
}

engine::RoutineHandle SimpleRoutine::MoveTowards(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                                 float speed) {
  return MoveTowards(start, end, std::move(onCallOnFrame), std::move(onFinished),
                     Speed([speed](float) { return speed; }));
}

engine::RoutineHandle SimpleRoutine::MoveTowards(float start, float end, FloatAction onCallOnFrame, Action onFinished,
                                                 Speed speed) {
  return Run(RoutineUtils::MoveTowardsEnumerator(start, end, std::move(onCallOnFrame), nullptr, std::move(speed)),
             std::move(onFinished));
}

engine::RoutineHandle SimpleRoutine::MoveTowards(engine::Vec3 start, engine::Vec3 end, Vector3Action onFrame,
                                                 Action onFinished, float speed) {
  float distance = (end - start).Magnitude();
  // Turns units per second into a share of the path per second: 6 units at speed 3 give 0.5. A
  // path of no length gets a huge but finite speed, so it completes on the first step with time in
  // it, and a frame time of zero still gives a step of zero.
  float normalized = distance > 0 ? speed / distance : 1e30f;
  FloatAction step = [start, end, onFrame = std::move(onFrame)](float t) {
    if (onFrame) onFrame(start + (end - start) * engine::mathf::Clamp01(t));
  };
  return MoveTowards(0.0f, 1.0f, std::move(step), std::move(onFinished), normalized);
}

engine::RoutineHandle SimpleRoutine::MoveTowards(Quaternion start, Quaternion end, QuaternionAction onFrame,
                                                 Action onFinished, float normalizedSpeed) {
  FloatAction step = [start, end, onFrame = std::move(onFrame)](float t) {
    if (onFrame) onFrame(Quaternion::Lerp(start, end, t));
  };
  return MoveTowards(0.0f, 1.0f, std::move(step), std::move(onFinished), normalizedSpeed);
}

engine::RoutineHandle SimpleRoutine::MoveTowardsAngle(float start, float end, FloatAction onCallOnFrame,
                                                      Action onFinished, float speed) {
  // The shorter way round, walked as a plain value move from start to start + delta.
  float target = start + engine::mathf::DeltaAngle(start, end);
  return MoveTowards(start, target, std::move(onCallOnFrame), std::move(onFinished), speed);
}

engine::RoutineHandle SimpleRoutine::CallRoutineForEveryFrame(Condition terminateFunc, Action frameFunction,
                                                              Action onFinished) {
  auto body = [](Condition done, Action frame) -> engine::Routine {
    for (;;) {
      // The test comes before the frame function, so a condition true at the start means the
      // function never runs. Without a condition the loop goes on until stopped.
      if (done && done()) co_return;
      if (frame) frame();
      co_await engine::NextFrame{};
    }
  };
  return Run(body(std::move(terminateFunc), std::move(frameFunction)), std::move(onFinished));
}

engine::RoutineHandle SimpleRoutine::Routine(engine::Routine routine, Action completed) {
  return Run(std::move(routine), std::move(completed));
}

engine::Routine SimpleRoutine::Sequence(std::vector<engine::Routine> routines, float delayBetween) {
  for (std::size_t i = 0; i < routines.size(); ++i) {
    // The pause is skipped before the first routine and none follows the last: three routines with
    // 0.5 seconds between them wait twice.
    if (i > 0 && delayBetween > 0) co_await engine::WaitForSeconds(delayBetween);
    co_await std::move(routines[i]);
  }
}

engine::RoutineHandle SimpleRoutine::MergeSequence(std::vector<engine::Routine> routines, Action completed,
                                                   float delayBetween) {
  return Run(Sequence(std::move(routines), delayBetween), std::move(completed));
}

void SimpleRoutine::StopRoutineManually() {
  // Running routines are stopped first so that their wrappers cannot reach FinishAndDestroy too;
  // the cleanup then happens once, without a completion.
  StopAllRoutines();
  FinishAndDestroy(nullptr);
}

}  // namespace game
