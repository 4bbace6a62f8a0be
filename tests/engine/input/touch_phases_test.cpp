#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"

using namespace engine;

namespace {

// One letter a frame for touch 0 ('-' when there is no touch), so a sequence reads at a glance.
char Letter() {
  if (Input::touchCount() == 0) return '-';
  switch (Input::GetTouch(0).phase) {
    case TouchPhase::Began:
      return 'B';
    case TouchPhase::Moved:
      return 'M';
    case TouchPhase::Stationary:
      return 'S';
    case TouchPhase::Ended:
      return 'E';
    case TouchPhase::Cancelled:
      return 'C';
  }
  return '?';
}

class Phases : public ::testing::Test {
 protected:
  Phases() : input(InputSystem::Install(ctx)), script(input) {}
  // Runs one frame per step; a step's action is queued before its frame.
  std::string Run(const std::vector<std::function<void()>>& steps) {
    std::string out;
    for (const auto& s : steps) {
      if (s) s();
      ctx.Step(0.02f);
      out += Letter();
    }
    return out;
  }
  Context ctx;
  InputSystem& input;
  ScriptedInput script;
};

TEST_F(Phases, TapHoldDragAndCancelOfAFinger) {
  std::int64_t f = 0;
  auto down = [&] { f = script.Down({100, 200}); };
  auto up = [&] { script.Up(f); };
  auto move = [&](float x) { return [&, x] { script.Move(f, {x, 200}); }; };
  struct Case {
    const char* name;
    std::vector<std::function<void()>> steps;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"tap", {down, up, nullptr}, "BE-"},
      {"hold", {down, nullptr, nullptr, nullptr, up, nullptr}, "BSSSE-"},
      {"drag", {down, move(120), move(140), nullptr, move(150), up, nullptr}, "BMMSME-"},
      {"cancel", {down, nullptr, [&] { script.Cancel(f); }, nullptr}, "BSC-"},
      {"focus lost", {down, move(130), [&] { script.CancelAll(); }, nullptr}, "BMC-"},
      // A finger that lands and lifts between two frames still shows both phases.
      {"tap inside one frame", {[&] { down(), up(); }, nullptr, nullptr}, "BE-"},
      {"move to the same place is stationary", {down, move(100), nullptr}, "BSS"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.steps), c.expected) << c.name;
    Run({[&] { script.CancelAll(); }, nullptr});  // clean slate
  }
}

TEST_F(Phases, PositionsAndDeltasFollowTheFinger) {
  std::int64_t f = script.Down({10, 20});
  ctx.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 20}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{}));
  script.Move(f, {15, 20});
  script.Move(f, {18, 24});  // several moves in one frame: the last place counts
  ctx.Step(0.02f);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, (Vec2{18, 24}));
  EXPECT_EQ(t.deltaPosition, (Vec2{8, 4}));
  EXPECT_EQ(t.startPosition, (Vec2{10, 20}));
  script.Up(f, {30, 30});
  ctx.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{30, 30}));
}

TEST_F(Phases, FingersKeepSmallIdsInLandingOrderAndFreedIdsAreReused) {
  std::int64_t a = script.Down({1, 1});
  std::int64_t b = script.Down({2, 2});
  ctx.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  script.Up(a);
  ctx.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  ctx.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 1);  // the second finger is touch 0 now, with its own id
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  script.Down({3, 3});
  ctx.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  script.Up(b);
}

TEST_F(Phases, TheLeftButtonIsTheFirstFinger) {
  EXPECT_EQ(Run({[&] {
                   script.MouseDown(0, {50, 60});
                 },
                 nullptr,
                 [&] {
                   script.MouseMove({70, 60});
                 },
                 [&] { script.MouseUp(0); }, nullptr}),
            "BSME-");
  // Buttons report press and release in their own frames, even inside one frame.
  script.MouseDown(0, {5, 5});
  script.MouseUp(0, {5, 5});
  ctx.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  ctx.Step(0.02f);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{5, 5}));
}

TEST_F(Phases, TheRightButtonWhileTheLeftHoldsPinsTheFirstFingerAndMakesTheCursorASecond) {
  script.MouseDown(0, {100, 100});
  ctx.Step(0.02f);
  script.MouseMove({300, 200});
  script.MouseDown(1, {300, 200});
  ctx.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);  // it moved to 300 before the pin
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{300, 200}));
  script.MouseMove({400, 250});
  ctx.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);  // pinned
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{300, 200}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{400, 250}));
  ctx.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  // Releasing the right button lifts the second finger; the first follows the cursor again.
  script.MouseUp(1, {410, 250});
  ctx.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{410, 250}));
  ctx.Step(0.02f);
  EXPECT_EQ(Input::touchCount(), 1);
  // The right button alone makes no finger; the left release lifts both fingers.
  script.MouseUp(0);
  ctx.RunFrames(2, 0.02f);
  script.MouseDown(1, {10, 10});
  ctx.Step(0.02f);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(1));
  script.MouseUp(1);
  script.MouseDown(0, {20, 20});
  ctx.Step(0.02f);
  script.MouseDown(1, {30, 30});
  ctx.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 2);
  script.MouseUp(0, {30, 30});
  ctx.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{20, 20}));  // lifted where it was pinned
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(Phases, TheFirstFingerOfATouchscreenIsAlsoTheMouseButton) {
  std::int64_t a = script.Down({40, 40});
  ctx.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{40, 40}));
  std::int64_t b = script.Down({90, 90});  // a second finger does not move the pointer
  script.Move(a, {50, 45});
  ctx.Step(0.02f);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{50, 45}));
  script.Up(a);
  ctx.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The finger still down does not take the button over; the next first finger does.
  script.Move(b, {95, 95});
  ctx.Step(0.02f);
  EXPECT_FALSE(Input::GetMouseButton(0));
  script.Up(b);
  ctx.Step(0.02f);
  std::int64_t c = script.Down({7, 7});
  ctx.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Lifted and landed again between two frames: release and press in successive frames.
  script.Up(c);
  std::int64_t d = script.Down({8, 8});
  ctx.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  ctx.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  script.Up(d);
  // A platform's mouse event made from a touch moves the pointer only.
  ctx.RunFrames(2, 0.02f);
  InputEvent moved{InputEventType::MouseMove, 0, 0, {3, 3}, true};
  input.Queue(moved);
  ctx.Step(0.02f);
  EXPECT_EQ(Input::mousePosition(), (Vec2{3, 3}));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Phases, ScheduledInputPlaysAtItsFrame) {
  long long now = ctx.time().frameCount;
  input.Schedule(now + 3, {InputEventType::FingerDown, 1, 0, {5, 5}});
  input.Schedule(now + 2, {InputEventType::MouseMove, 0, 0, {9, 9}});
  EXPECT_EQ(Run({nullptr, nullptr, nullptr, nullptr}), "--BS");
  EXPECT_EQ(Input::mousePosition(), (Vec2{5, 5}));  // moved to 9, 9, then the finger took the pointer
  EXPECT_EQ(input.pendingCount(), 0u);
}

TEST(InputWithoutSystem, ReadsAsNoInput) {
  Context ctx;
  ctx.Step(0.02f);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

}  // namespace
