/*
 * Drives the routine helpers on a headless context, frame by frame, and checks when their
 * callbacks run. RoutineUtils starts its routines on a shared RoutineHost, while SimpleRoutine
 * runs them on an object of its own or a given one. Time moves only when a test steps the context,
 * so delays and speeds turn into exact frame counts. Several helpers already do their first step
 * inside the starting call, which the expected counts and times include.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/internal/context_machinery.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "util/RoutineHost.h"
#include "util/RoutineUtils.h"
#include "util/SimpleRoutine.h"
#include "util/TaskUtils.h"
#include "util/WaitForSecondCache.h"

namespace {

using game::RoutineHost;
using game::RoutineUtils;

// A frame time exact in binary, so that waits end on the frame they are due.
constexpr float kDt = 1.0f / 64;

// The log is reached through static calls, so messages from an earlier test are cleared before
// each one; some tests count the errors in it.
class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() { engine::Log::Clear(); }
  // Steps until `done` holds (at most `seconds`); the game time that took.
  template <class F>
  double StepUntil(F done, float seconds) {
    // The limit is measured in game time. Under a zero timeScale that clock stands still, and only
    // `done` could end the loop.
    double start = ctx.time().time;
    while (!done() && ctx.time().time - start < seconds) ctx.Step(kDt);
    return ctx.time().time - start;
  }
  engine::Context ctx;
};

// Even with no delay the action waits for the next frame, so a caller can store the handle before
// anything runs. The routine ends in the same frame as its action.
TEST_F(RoutineTest, PlayRoutineNeverRunsItsActionInsideTheCall) {
  int runs = 0;
  engine::RoutineHandle h = RoutineUtils::PlayRoutine([&] { ++runs; }, 0);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(h.running());
  ctx.Step(kDt);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(h.running());
}

// The finish callback comes before MoveTowards returns, so callers can't count on code after the
// call running first.
TEST_F(RoutineTest, MoveTowardsEqualEndsFinishesAtOnceWithoutAFrameCallback) {
  int frames = 0, finished = 0;
  RoutineUtils::MoveTowards(
      3.0f, 3.0f, [&](float) { ++frames; }, [&] { ++finished; }, 5.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(frames, 0);
}

TEST_F(RoutineTest, MoveTowardsZeroToTenAtSpeedFiveTakesTwoSeconds) {
  ctx.Step(kDt);  // a frame time to step with
  std::vector<float> values;
  std::vector<std::string> order;
  double started = ctx.time().time;
  double finishedAt = -1;
  RoutineUtils::MoveTowards(
      0.0f, 10.0f,
      [&](float v) {
        values.push_back(v);
        order.push_back("frame");
      },
      [&] {
        finishedAt = ctx.time().time;
        order.push_back("finished");
      },
      5.0f);
  ASSERT_EQ(values.size(), 1u);  // the first step runs inside the starting call
  EXPECT_FLOAT_EQ(values[0], 5 * kDt);
  StepUntil([&] { return finishedAt >= 0; }, 5);
  ASSERT_GE(finishedAt, 0);
  // Each frame moves 5/64, so 10 units take 128 moves. One is made in the call, leaving 127
  // frames, or 127/64 = 1.984 s.
  EXPECT_NEAR(finishedAt - started, 2.0 - kDt, kDt + 1e-4);  // the first step was already one frame's move
  EXPECT_EQ(values.back(), 10.0f);
  EXPECT_EQ(order.back(), "finished");
  // Strictly rising values also show that the end value is reported only once.
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
}

// The speed stays positive and the ends give the direction. It falls from 20 per second at 10 to
// 10 per second at 0, so the move takes about ln 2 = 0.69 s, well inside the limit. The exact 0 at
// the end needs the last step to stop on the target and not overshoot.
TEST_F(RoutineTest, MoveTowardsDownwardsAndWithASpeedFunction) {
  ctx.Step(kDt);
  float last = 0;
  int finished = 0;
  // Speed grows with the value: 10 + v per second, from 10 down to 0.
  RoutineUtils::MoveTowards(
      10.0f, 0.0f, [&](float v) { last = v; }, [&] { ++finished; },
      RoutineUtils::Speed([](float v) { return 10 + v; }));
  StepUntil([&] { return finished > 0; }, 5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(last, 0.0f);
}

TEST_F(RoutineTest, LerpNormalizedBelowOneApproachesButNeverFinishes) {
  ctx.Step(kDt);
  std::vector<float> values;
  int finished = 0;
  RoutineUtils::LerpNormalized([&](float v) { values.push_back(v); }, [&] { ++finished; }, 5, 0, 0.5f);
  ctx.RunFrames(300, kDt);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(values.size(), 301u);  // one call per frame, the first in the starting call
  EXPECT_NEAR(values.back(), 0.5f, 1e-3f);
  // Equal neighbours are allowed, because near 0.5 the remaining gap becomes too small for a float
  // to show.
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);

  int finishedToOne = 0;
  float lastToOne = 0;
  // At speed 1000 one frame's share is 1000/64, about 15.6 times the whole way, so the value lands
  // on 1 and the routine can finish.
  RoutineUtils::LerpNormalized([&](float v) { lastToOne = v; }, [&] { ++finishedToOne; }, 1000, 0, 1);
  ctx.Step(kDt);
  EXPECT_EQ(finishedToOne, 1);
  EXPECT_EQ(lastToOne, 1.0f);
}

// The first argument is the delay before the first action, the second the wait after each one. The
// last action is followed by a wait too: actions at 1.0 and 1.5 s, end at 2.0 s.
TEST_F(RoutineTest, PlayManyRoutineSpacesItsActions) {
  double a = -1, b = -1;
  double start = ctx.time().time;
  engine::RoutineHandle h =
      RoutineUtils::PlayManyRoutine(1, 0.5f, {[&] { a = ctx.time().time; }, [&] { b = ctx.time().time; }});
  StepUntil([&] { return !h.running(); }, 5);
  EXPECT_NEAR(a - start, 1.0, kDt + 1e-4);
  EXPECT_NEAR(b - start, 1.5, kDt + 1e-4);
  EXPECT_NEAR(ctx.time().time - start, 2.0, kDt + 1e-4);

  // With no actions only the initial 0.2 s is waited, not the spacing of 1 s.
  engine::RoutineHandle empty = RoutineUtils::PlayManyRoutine(0.2f, 1, {});
  double t = StepUntil([&] { return !empty.running(); }, 5);
  EXPECT_NEAR(t, 0.2, kDt + 1e-4);
}

TEST_F(RoutineTest, PlayRoutineRequireWaitsForTheDelayThenTheCondition) {
  bool ready = false;
  int runs = 0;
  RoutineUtils::PlayRoutineRequire([&] { ++runs; }, 0.5f, [&] { return ready; });
  // 50 frames are 0.78 s, so the 0.5 s delay is over and only the condition still holds the action
  // back.
  ctx.RunFrames(50, kDt);
  EXPECT_EQ(runs, 0);
  ready = true;
  ctx.RunFrames(2, kDt);
  EXPECT_EQ(runs, 1);
}

// PlayRoutine isn't told who calls it, so destroying the caller can't stop the routine. The host
// itself has to survive the removal of the scene's objects; 40 frames are 0.625 s, past the delay.
TEST_F(RoutineTest, HostRoutinesOutliveTheirCallerAndSceneLoads) {
  int runs = 0;
  struct Caller : engine::Behaviour {};
  auto* caller = engine::GameObject::Create("Caller")->AddComponent<Caller>();
  RoutineUtils::PlayRoutine([&] { ++runs; }, 0.5f);
  engine::DestroyImmediate(&caller->gameObject());
  engine::detail::ContextMachinery::DestroySceneObjects(ctx);  // what a single-mode scene load does
  ctx.RunFrames(40, kDt);
  EXPECT_EQ(runs, 1);
}

// Both routines share one host and the same delay, so only the handle tells them apart. Ten frames
// are 0.156 s, enough for either to have run.
TEST_F(RoutineTest, StopStaticRoutineStopsOnlyThatRoutine) {
  int a = 0, b = 0;
  engine::RoutineHandle ha = RoutineUtils::PlayRoutine([&] { ++a; }, 0.1f);
  RoutineUtils::PlayRoutine([&] { ++b; }, 0.1f);
  RoutineHost::StopStaticRoutine(ha);
  ctx.RunFrames(10, kDt);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(RoutineTest, DisablingTheHostStopsItsRoutinesAndANewHostTakesOver) {
  int runs = 0;
  RoutineUtils::PlayRoutine([&] { ++runs; }, 0.1f);
  // A Ref turns false once its target is destroyed, which is what lets the test look at the old
  // host afterwards.
  engine::Ref<RoutineHost> old = RoutineHost::instance();
  ASSERT_TRUE(old);
  EXPECT_EQ(old->gameObject().name(), "RoutineHost");
  old->SetEnabled(false);
  ctx.RunFrames(10, kDt);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(old);  // its object was destroyed

  // The count ends at 1, not 2: the routine stopped with the old host isn't resumed on the new
  // one.
  RoutineUtils::PlayRoutine([&] { ++runs; }, 0.1f);
  RoutineHost* fresh = RoutineHost::instance();
  ASSERT_NE(fresh, nullptr);
  ctx.RunFrames(10, kDt);
  EXPECT_EQ(runs, 1);
}

TEST_F(RoutineTest, ANewHostIsMadeAfterTheOldOnesObjectWasDestroyed) {
  // No routine was started before this, so instance() has to make a host itself.
  engine::Ref<RoutineHost> old = RoutineHost::instance();
  engine::DestroyImmediate(&old->gameObject());
  int runs = 0;
  RoutineUtils::PlayRoutine([&] { ++runs; }, 0);
  RoutineHost* fresh = RoutineHost::instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(old);
  ctx.Step(kDt);
  EXPECT_EQ(runs, 1);
  int hosts = 0;
  // Null and destroyed entries are passed over, so only live hosts count. Exactly one means the
  // replacement was made once.
  for (engine::GameObject* o : ctx.Objects())
    if (o && !o->destroyed() && o->GetComponent<RoutineHost>()) ++hosts;
  EXPECT_EQ(hosts, 1);
}

// The exception is caught and logged while the frame is stepped. The second routine, on the same
// host, keeps its place and still runs.
TEST_F(RoutineTest, AnActionThatThrowsEndsOnlyItsOwnRoutine) {
  int after = 0;
  RoutineUtils::PlayRoutine([] { throw std::runtime_error("broken action"); }, 0);
  RoutineUtils::PlayRoutine([&] { ++after; }, 0.1f);
  ctx.RunFrames(10, kDt);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(engine::Log::Contains("broken action"));
}

TEST_F(RoutineTest, SharedWaitsAreMadeOncePerExactDuration) {
  // The cache outlives a single test, so the count is compared with its earlier value. That needs
  // a duration nothing else in the process has asked for, hence the odd 0.3701.
  std::size_t before = game::WaitForSecondCache::CachedCount();
  const auto& a = game::WaitForSecondCache::GetWFSCache(0.3701f);
  const auto& b = game::WaitForSecondCache::GetWFSCache(0.3701f);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.seconds, 0.3701f);
  EXPECT_EQ(game::WaitForSecondCache::CachedCount(), before + 1);
  // The map is apart from the named waits.
  EXPECT_NE(&game::WaitForSecondCache::GetWFSCache(0.5f), &game::WaitForSecondCache::WAIT_TIME_HAFT);
}

TEST_F(RoutineTest, VectorAndRotationMovesReachTheirEnds) {
  ctx.Step(kDt);
  engine::Vec3 last{};
  int finished = 0;
  double start = ctx.time().time;
  RoutineUtils::MoveTowards(
      engine::Vec3{0, 0, 0}, engine::Vec3{3, 4, 0}, [&](engine::Vec3 p) { last = p; }, [&] { ++finished; },
      5.0f);  // 5 units at 5 units/s
  double t = StepUntil([&] { return finished > 0; }, 5);
  // The distance from (0, 0) to (3, 4) is 5, so the move takes 1 s. StepUntil starts counting
  // after the call that made the first step, so one frame is added back.
  EXPECT_NEAR(t + kDt, 1.0, kDt + 1e-4);
  EXPECT_EQ(last, (engine::Vec3{3, 4, 0}));
  (void)start;

  game::Quaternion q{};
  finished = 0;
  RoutineUtils::MoveTowards(
      game::Quaternion::Euler(0, 0, 0), game::Quaternion::Euler(0, 0, 90), [&](game::Quaternion r) { q = r; },
      [&] { ++finished; }, 2.0f);
  StepUntil([&] { return finished > 0; }, 5);
  EXPECT_NEAR(q.eulerAngles().z, 90, 1e-3);

  // A move of no length finishes at its first step.
  finished = 0;
  // Also covers a null frame callback and a speed of zero: with no distance to cover, neither may
  // keep the move from finishing.
  RoutineUtils::MoveTowards(
      engine::Vec3{1, 1, 0}, engine::Vec3{1, 1, 0}, nullptr, [&] { ++finished; }, 0.0f);
  EXPECT_EQ(finished, 1);
}

// The scaled move gets a frame time of zero and stays at its start. The unscaled one makes one
// step in the call and 25 in the frames, reaching 26/64 = 0.406, so neither gets to its null
// finish callback.
TEST_F(RoutineTest, UnscaledMovesIgnoreThePause) {
  ctx.time().timeScale = 0;
  ctx.Step(kDt);  // a paused frame: no game time
  float last = 0;
  RoutineUtils::MoveTowards(
      0.0f, 1.0f, [&](float v) { last = v; }, nullptr, 1.0f);
  float lastUnscaled = 0;
  RoutineUtils::MoveTowardsUnscaleTime(
      0.0f, 1.0f, [&](float v) { lastUnscaled = v; }, nullptr, 1.0f);
  ctx.RunFrames(25, kDt);
  EXPECT_EQ(last, 0.0f);
  EXPECT_NEAR(lastUnscaled, 26 * kDt, 1e-5f);
}

// Unlike PlayRoutine with no delay, Do runs its action inside the starting call; only the end of
// the routine waits for the next frame.
TEST_F(RoutineTest, DoRunsAtOnceAndEndsAfterAFrame) {
  int runs = 0;
  engine::RoutineHandle h = RoutineHost::StartStaticRoutine(RoutineUtils::Do([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(h.running());
  ctx.Step(kDt);
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, AFailedTaskSurfacesOnTheMainThreadWhenItCompletes) {
  std::promise<void> ok, failed;
  game::TaskUtils::PlayTask(ok.get_future());
  game::TaskUtils::PlayTask(failed.get_future());
  // Both promises are still unset here, so a host that blocked on a future would hang these
  // frames. Pending tasks must be polled.
  ctx.RunFrames(3, kDt);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
  // The results are set on another thread, and join() makes sure both are there before the next
  // frames. The single error counted afterwards comes from the failed task; the one that succeeded
  // logs nothing.
  std::thread([&] {
    ok.set_value();
    failed.set_exception(std::make_exception_ptr(std::runtime_error("task went wrong")));
  }).join();
  ctx.RunFrames(2, kDt);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(engine::Log::Contains("task went wrong"));
}

TEST_F(RoutineTest, SimpleRoutineCleansUpWhatItOwns) {
  int done = 0;
  // Given no object, the runner makes its own, and the true flag has it clean up when its routine
  // is done. Here that destroys the whole object.
  game::SimpleRoutine* own = game::SimpleRoutine::Create(nullptr, true);
  engine::Ref<engine::GameObject> ownObject = &own->gameObject();
  EXPECT_TRUE(own->IsMineSceneObject);
  own->Delay(0.1f, [&] { ++done; });
  ctx.RunFrames(10, kDt);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ownObject);

  engine::GameObject* host = engine::GameObject::Create("Host");
  // On a borrowed object the cleanup removes only the runner component and leaves the object
  // alive.
  game::SimpleRoutine* borrowed = game::SimpleRoutine::Create(host, true);
  engine::Ref<game::SimpleRoutine> borrowedRef = borrowed;
  float angle = 0;
  // From 350 to 10 is 20 degrees upwards, 0.2 s at speed 100. The reported angle isn't wrapped, so
  // it ends at 370; code that compares it with 10 would miss the end.
  borrowed->MoveTowardsAngle(
      350, 10, [&](float a) { angle = a; }, [&] { ++done; }, 100);
  ctx.RunFrames(30, kDt);
  EXPECT_EQ(done, 2);
  EXPECT_FLOAT_EQ(angle, 370);  // the short way round, through 360
  EXPECT_FALSE(borrowedRef);
  EXPECT_TRUE(engine::Ref<engine::GameObject>(host));

  // Routines on the runner stop with its object, unlike those on the shared host.
  game::SimpleRoutine* kept = game::SimpleRoutine::Create(nullptr, false);
  int frames = 0;
  // The condition never becomes true, so only switching the object off can stop this routine.
  kept->CallRoutineForEveryFrame([] { return false; }, [&] { ++frames; }, nullptr);
  ctx.RunFrames(3, kDt);
  kept->gameObject().SetActive(false);
  int seen = frames;
  ctx.RunFrames(3, kDt);
  EXPECT_EQ(frames, seen);
  // Without this, a routine that never started would pass the equality above with zero frames.
  EXPECT_GE(seen, 3);
}

}  // namespace
