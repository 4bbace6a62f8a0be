/*
 * Checks how coroutine routines advance with the frames of a Context: when they first run, what
 * each kind of wait follows, and what ends them. A behaviour starts a routine, which runs at once
 * up to its first wait; later Step calls resume it. Tests follow progress through vectors and
 * counters passed by reference, and read the outcome from the returned handle.
 */
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/log.h"

using namespace engine;

namespace {

// Adds nothing to Behaviour; it only gives routines an owner.
struct Host : Behaviour {};

// The tag is taken by value so that the coroutine frame keeps its own copy across the wait; the
// vector is a reference and has to outlive the routine.
Routine Delay(float seconds, std::vector<std::string>& out, std::string tag) {
  out.push_back(tag + " begin");
  co_await WaitForSeconds(seconds);
  out.push_back(tag + " end");
}

// Counts before waiting, so the starting call already adds one and k frames later the counter
// reads k + 1, up to n.
Routine Frames(int n, int& counter) {
  for (int i = 0; i < n; ++i) {
    ++counter;
    co_await NextFrame{};
  }
}

TEST(Routines, RunAtOnceToTheFirstWaitAndZeroDelayWaitsAFrame) {
  Context ctx;
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  std::vector<std::string> out;
  RoutineHandle r = h->StartRoutine(Delay(0, out, "z"));
  EXPECT_EQ(out, (std::vector<std::string>{"z begin"}));  // never inside the starting call
  EXPECT_TRUE(r.running());
  ctx.Step(0.0f);
  EXPECT_EQ(out.back(), "z end");
  EXPECT_EQ(r.state(), RoutineState::Finished);
}

TEST(Routines, SecondsFollowScaledTimeAndRealtimeDoesNot) {
  Context ctx;
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  std::vector<std::string> out;
  h->StartRoutine(Delay(1.0f, out, "scaled"));
  // The vector comes in as a parameter, not a capture: captures live in the lambda object, a
  // temporary gone before the routine resumes.
  h->StartRoutine([](std::vector<std::string>& o) -> Routine {
    co_await WaitForSecondsRealtime(1.0f);
    o.push_back("real end");
  }(out));
  ctx.time().timeScale = 0;
  ctx.RunFrames(60, 1.0f / 50);  // 1.2 s of real time, no game time
  EXPECT_EQ(std::count(out.begin(), out.end(), "real end"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "scaled end"), 0);
  ctx.time().timeScale = 1;
  ctx.RunFrames(49, 0.02f);
  EXPECT_EQ(std::count(out.begin(), out.end(), "scaled end"), 0);
  // The fiftieth 0.02 s frame reaches one second, though fifty float steps sum a hair under it.
  ctx.RunFrames(1, 0.02f);
  EXPECT_EQ(std::count(out.begin(), out.end(), "scaled end"), 1);
}

TEST(Routines, DeactivationStopsOwnedRoutinesButNotUnownedOnes) {
  Context ctx;
  GameObject* o = GameObject::Create("H");
  auto* h = o->AddComponent<Host>();
  int owned = 0, unowned = 0;
  RoutineHandle a = h->StartRoutine(Frames(100, owned));
  RoutineHandle b = StartUnownedRoutine(Frames(100, unowned));
  ctx.RunFrames(3, 0.02f);
  o->SetActive(false);
  EXPECT_EQ(a.state(), RoutineState::Stopped);
  ctx.RunFrames(3, 0.02f);
  // One from the start plus three frames gives 4, then deactivation stops it. The unowned routine
  // runs through all six frames and reaches 7.
  EXPECT_EQ(owned, 4);
  EXPECT_EQ(unowned, 7);
  EXPECT_TRUE(b.running());
  StopRoutine(b);
  EXPECT_EQ(b.state(), RoutineState::Stopped);
  // Starting on an inactive object is refused with a warning.
  EXPECT_FALSE(h->StartRoutine(Frames(1, owned)).valid());
}

TEST(Routines, StopFromInsideEndOfFrameConditionsAndNesting) {
  Context ctx;
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  std::vector<std::string> out;
  RoutineHandle self;
  // The handle is passed by reference because it is assigned only after StartRoutine returns. The
  // first wait makes sure it is filled in before the routine uses it.
  self = h->StartRoutine([](Host* host, RoutineHandle& me, std::vector<std::string>& o) -> Routine {
    co_await NextFrame{};
    o.push_back("before stop");
    // Stopping itself does not unwind the body here; the routine goes on to its next wait and is
    // not resumed from there.
    host->StopRoutine(me);
    co_await NextFrame{};
    o.push_back("never");
  }(h, self, out));
  bool flag = false;
  h->StartRoutine([](bool& f, std::vector<std::string>& o) -> Routine {
    co_await WaitUntil{[&f] { return f; }};
    o.push_back("until");
    co_await WaitForEndOfFrame{};
    o.push_back("eof");
    co_await Delay(0.04f, o, "inner");
    o.push_back("after inner");
  }(flag, out));
  ctx.Step(0.02f);
  flag = true;  // NOLINT(clang-analyzer-deadcode.DeadStores): the routine reads it by reference
  ctx.Step(0.02f);
  // One Step carries the second routine through three stages: the condition holds, the end of that
  // same frame follows, and the nested routine runs at once to its own wait.
  EXPECT_EQ(out, (std::vector<std::string>{"before stop", "until", "eof", "inner begin"}));
  ctx.RunFrames(4, 0.02f);
  EXPECT_EQ(out.back(), "after inner");
  EXPECT_EQ(self.state(), RoutineState::Stopped);
}

TEST(Routines, AnExceptionEndsOnlyThatRoutine) {
  Context ctx;
  Log::Clear();
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  int n = 0;
  RoutineHandle bad = h->StartRoutine([]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("routine failed here");
  }());
  h->StartRoutine(Frames(5, n));
  ctx.RunFrames(5, 0.02f);
  EXPECT_EQ(bad.state(), RoutineState::Failed);
  EXPECT_TRUE(Log::Contains("routine failed here"));
  // The start counts one and the first four frames bring it to 5; the fifth frame only ends the
  // loop.
  EXPECT_EQ(n, 5);
}

}  // namespace
