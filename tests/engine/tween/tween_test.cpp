/*
 * Checks the life of a tween from creation to completion or kill, by stepping a context by fixed
 * times and reading the target's transform. A shortcut creates a tween and returns a handle;
 * chained calls on the handle set its ease, loops, delay, time source and callbacks before the
 * first step. Values move when the context steps, so most expectations are elapsed time put
 * through the curve. Handles are also read after their tween has ended, to tell a completed one
 * from a killed one. The fixture installs the tween system, and the last test shows what happens
 * without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

class Tweens : public ::testing::Test {
 protected:
  // The system has to be in the context before a shortcut is called, or the shortcut yields an
  // empty handle.
  Tweens() { TweenSystem::Install(ctx); }
  Transform& Make(const char* name = "T") { return GameObject::Create(name)->transform(); }
  Context ctx;
};

TEST_F(Tweens, KillLeavesTheValueWhereItStoppedAndRunsNoCompletion) {
  Transform& t = Make();
  int completed = 0;
  TweenHandle h = tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  ctx.RunFrames(2, 0.2f);
  // Two frames of 0.2 s are 0.4 of the duration, so x is 4. The ten frames after the kill would
  // have taken it to 10.
  EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-4f);
  EXPECT_EQ(tween::Kill(t), 1);
  EXPECT_EQ(h.state(), TweenState::Killed);
  ctx.RunFrames(10, 0.2f);
  EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-4f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tween::IsTweening(t));
  EXPECT_EQ(TweenSystem::Of(ctx)->activeCount(), 0u);
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEndAndRunsTheCallbackOnce) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  int completed = 0;
  tween::Scale(a, 3.0f, 1.0f).OnComplete([&] { ++completed; });
  tween::Scale(b, 3.0f, 1.0f);
  ctx.Step(0.1f);
  EXPECT_EQ(tween::Kill(a, true), 1);
  // The end value and the callback come from the Kill call itself, with no step in between. The 20
  // frames below run past the original end, where a second completion would show.
  EXPECT_EQ(a.localScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(completed, 1);
  ctx.RunFrames(20, 0.1f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(b.localScale(), (Vec3{3, 3, 3}));  // another target's tween is untouched
}

TEST_F(Tweens, KillByTargetStopsOnlyThatTargetsTweensEvenBeforeTheyBegin) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  tween::LocalMoveX(a, 5.0f, 1.0f);
  tween::Scale(a, 2.0f, 1.0f);
  tween::LocalMoveX(b, 5.0f, 1.0f);
  // Kill returns how many tweens it stopped: the move and the scale of a, but not b's move.
  EXPECT_EQ(tween::Kill(a), 2);  // not yet advanced: nothing moved
  ctx.Step(0.5f / 2);
  EXPECT_EQ(a.localPosition().x, 0.0f);
  EXPECT_EQ(a.localScale(), (Vec3{1, 1, 1}));
  EXPECT_GT(b.localPosition().x, 0.0f);
}

TEST_F(Tweens, AYoyoLoopTurnsAtItsEnds) {
  Transform& t = Make();
  TweenHandle h = tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  std::vector<float> xs;
  // Sample i is taken after i + 1 steps, so xs[4] is the value at 0.5 s and xs[9] the one at 1 s,
  // where the first pass ends.
  for (int i = 0; i < 40; ++i) {
    ctx.Step(0.1f);
    xs.push_back(t.localPosition().x);
  }
  // Out over the first second, back over the next, out again...
  EXPECT_NEAR(xs[4], 5.0f, 1e-3f);
  EXPECT_NEAR(xs[9], 10.0f, 1e-3f);
  EXPECT_NEAR(xs[14], 5.0f, 1e-3f);
  EXPECT_NEAR(xs[19], 0.0f, 1e-3f);
  EXPECT_NEAR(xs[24], 5.0f, 1e-3f);
  // It turns exactly at 10 and at 0: the value rises, then falls, and never leaves 0..10.
  for (std::size_t i = 1; i < xs.size(); ++i) {
    EXPECT_GE(xs[i], -1e-3f);
    EXPECT_LE(xs[i], 10.0f + 1e-3f);
    // Indices are taken modulo 20 because out and back take 20 steps. The first step after each
    // turn, at remainders 10 and 0, is left out of both comparisons.
    bool rising = (i % 20) >= 1 && (i % 20) <= 9;
    bool falling = (i % 20) >= 11 && (i % 20) <= 19;
    if (rising) {
      EXPECT_GT(xs[i], xs[i - 1]) << i;
    }
    if (falling) {
      EXPECT_LT(xs[i], xs[i - 1]) << i;
    }
  }
  EXPECT_EQ(h.state(), TweenState::Playing);
  // Each one-way pass counts as a loop, so 4 s give four. With -1 the tween has no last loop and
  // is still playing.
  EXPECT_EQ(h.CompletedLoops(), 4);
}

TEST_F(Tweens, AnEasedYoyoPlaysTheSameCurveBackwards) {
  Transform& t = Make();
  tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(-1, LoopType::Yoyo);
  ctx.RunFrames(5, 0.25f);  // 1.25 s: a quarter into the way back, at the curve's three-quarter point
  // The way back runs the curve from 1 to 0, so the value is 0.75 * 0.75. Easing the return as a
  // new motion from 1 to 0 would give 1 - 0.25 * 0.25 = 0.9375.
  EXPECT_NEAR(t.localPosition().x, 0.5625f, 1e-4f);
}

TEST_F(Tweens, FiniteLoopsCompleteAtTheirEnd) {
  struct Case {
    LoopType type;
    int loops;
    float end;
  };
  // A Yoyo with an even number of loops ends back at its start, 0, and with an odd number at its
  // target, 10.
  for (Case c : {Case{LoopType::Restart, 3, 10.0f}, Case{LoopType::Yoyo, 2, 0.0f}, Case{LoopType::Yoyo, 3, 10.0f}}) {
    Transform& t = Make();
    int completed = 0;
    TweenHandle h = tween::LocalMoveX(t, 10.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    // A loop of 0.5 s takes five frames, so this stops one frame short of the end: 14 frames for
    // three loops. The single step after it must then complete the tween.
    ctx.RunFrames(c.loops * 5 - 1, 0.1f);
    EXPECT_TRUE(h.IsActive());
    ctx.Step(0.1f);
    EXPECT_EQ(h.state(), TweenState::Completed);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t.localPosition().x, c.end);
    EXPECT_EQ(h.CompletedLoops(), c.loops);
  }
}

TEST_F(Tweens, GameTimeTweensStopWhilePausedAndRealTimeOnesGoOn) {
  Transform& scaled = Make("S");
  Transform& real = Make("R");
  tween::LocalMoveX(scaled, 10.0f, 1.0f).SetEase(Ease::Linear);
  tween::LocalMoveX(real, 10.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
  // At scale 0 the 0.5 s of frames count only for the unscaled tween, which reaches 5. At scale
  // 0.5 the next 0.5 s add 0.25 s of game time, so the scaled one reaches 2.5 while the other
  // finishes.
  ctx.time().timeScale = 0;
  ctx.RunFrames(5, 0.1f);
  EXPECT_EQ(scaled.localPosition().x, 0.0f);
  EXPECT_NEAR(real.localPosition().x, 5.0f, 1e-3f);
  ctx.time().timeScale = 0.5f;
  ctx.RunFrames(5, 0.1f);
  EXPECT_NEAR(scaled.localPosition().x, 2.5f, 1e-3f);
  EXPECT_NEAR(real.localPosition().x, 10.0f, 1e-3f);
}

TEST_F(Tweens, TheUnscaledRulePicksTheDefaultPerTarget) {
  // The rule sees the target's object and sets the default. An explicit SetUnscaled wins over it,
  // as the third check shows for the panel.
  TweenSystem::Of(ctx)->SetUnscaledRule([](const GameObject& o) { return o.name() == "Panel"; });
  Transform& panel = Make("Panel");
  Transform& body = Make("Body");
  EXPECT_TRUE(tween::LocalMoveX(panel, 1.0f, 1.0f).get()->unscaled);
  EXPECT_FALSE(tween::LocalMoveX(body, 1.0f, 1.0f).get()->unscaled);
  EXPECT_FALSE(tween::LocalMoveX(panel, 1.0f, 1.0f).SetUnscaled(false).get()->unscaled);
}

TEST_F(Tweens, ATweenOfADestroyedTargetIsDroppedWithoutItsCallback) {
  GameObject* o = GameObject::Create("Gone");
  int completed = 0, updates = 0;
  TweenHandle h =
      tween::Scale(o->transform(), 0.0f, 1.0f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
  ctx.Step(0.1f);
  EXPECT_EQ(updates, 1);
  // The object goes at once, so the next frame must drop the tween before touching its target. The
  // update count staying at 1 shows that it did not advance again.
  DestroyImmediate(o);
  ctx.RunFrames(20, 0.1f);
  EXPECT_EQ(h.state(), TweenState::Killed);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(TweenSystem::Of(ctx)->activeCount(), 0u);
}

TEST_F(Tweens, ALinkedObjectsDeathDropsTheTween) {
  GameObject* owner = GameObject::Create("Owner");
  float seen = -1;
  // A float tween has no target object of its own, so SetLink ties its life to the owner.
  TweenHandle h = tween::Float(0.0f, 1.0f, 1.0f, [&](float v) { seen = v; }).SetEase(Ease::Linear).SetLink(*owner);
  ctx.Step(0.5f / 2);
  EXPECT_NEAR(seen, 0.25f, 1e-4f);
  Destroy(owner);
  ctx.Step(0.1f);  // destroyed at the end of that frame
  ctx.Step(0.1f);
  EXPECT_EQ(h.state(), TweenState::Killed);
  // Destroy waits for the end of the frame, so the tween still advances during the first step:
  // 0.25 + 0.1 = 0.35. The second step adds nothing.
  EXPECT_NEAR(seen, 0.35f, 1e-4f);
}

TEST_F(Tweens, RotationTakesTheShortWayInFastModeAndWholeTurnsBeyond360) {
  struct Case {
    float from, to;
    RotateMode mode;
    float half;  // world rotation halfway, in [0, 360)
    float end;
  };
  // Fast takes the shorter arc: 350 to 10 is +20 through 0, and 30 to -90 is -120, passing -30,
  // which reads as 330. FastBeyond360 keeps the full difference, so 0 to 270 is at 135 halfway,
  // where the short way would be at 315. A 720 turn reads 0 both halfway and at the end.
  for (Case c : {Case{350, 10, RotateMode::Fast, 0, 10}, Case{10, 350, RotateMode::Fast, 0, 350},
                 Case{30, -90, RotateMode::Fast, 330, 270}, Case{0, 720, RotateMode::FastBeyond360, 0, 0},
                 Case{0, 270, RotateMode::FastBeyond360, 135, 270}}) {
    Transform& t = Make();
    t.SetRotation(c.from);
    tween::Rotate(t, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    ctx.Step(0.25f);
    ctx.Step(0.25f);
    float half = t.rotation();
    // Measures the distance around the circle, so 359.995 against 0 counts as 0.005 and not as
    // nearly a full turn.
    EXPECT_NEAR(std::min(std::fabs(half - c.half), 360.0f - std::fabs(half - c.half)), 0.0f, 0.01f)
        << c.from << " -> " << c.to;
    ctx.RunFrames(2, 0.25f);
    float end = t.rotation();
    EXPECT_NEAR(std::min(std::fabs(end - c.end), 360.0f - std::fabs(end - c.end)), 0.0f, 0.01f);
  }
  // Beyond 360 passes every angle on the way: a quarter of 720 is a half turn.
  Transform& spin = Make();
  tween::LocalRotate(spin, 720.0f, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  ctx.Step(0.25f);
  EXPECT_NEAR(spin.localRotation(), 180.0f, 0.01f);
}

TEST_F(Tweens, PunchScaleSwingsAboutTheStartAndReturnsToIt) {
  Transform& t = Make();
  t.SetLocalScale({2, 2, 2});
  const int vibrato = 4;
  TweenHandle h = tween::PunchScale(t, {0.5f, 0.5f, 0}, 1.0f, vibrato, 0.5f);
  std::vector<float> xs;
  for (int i = 0; i < 100; ++i) {
    ctx.Step(0.01f);
    xs.push_back(t.localScale().x);
  }
  EXPECT_EQ(h.state(), TweenState::Completed);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));              // back exactly, z untouched
  EXPECT_NEAR(xs[11], 2.5f, 1e-3f);                        // first swing peaks at start + punch (t = 1/8)
  // This sample is at 0.37 s, next to the second peak at 3/8. The swing is the punch of 0.5,
  // damped to 0.75 and scaled by the elasticity of 0.5, which gives 2 - 0.1875 = 1.8125.
  EXPECT_NEAR(xs[36], 2.0f - 0.5f * 0.75f * 0.5f, 1e-3f);  // second swing: back past the start, damped
  float lo = *std::min_element(xs.begin(), xs.end());
  float hi = *std::max_element(xs.begin(), xs.end());
  EXPECT_NEAR(hi, 2.5f, 1e-3f);
  EXPECT_LT(lo, 2.0f);
  // No elasticity: it never goes below the start.
  Transform& u = Make();
  tween::PunchScale(u, {1, 1, 1}, 0.5f, 6, 0.0f);
  // The 0.6 s of steps outlast the 0.5 s punch, so the return to the start is checked as well.
  for (int i = 0; i < 60; ++i) {
    ctx.Step(0.01f);
    EXPECT_GE(u.localScale().x, 1.0f - 1e-5f);
  }
}

TEST_F(Tweens, ADelayedTweenStartsFromTheValueAtTheEndOfItsDelay) {
  Transform& t = Make();
  TweenHandle h = tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  EXPECT_EQ(h.state(), TweenState::Delayed);
  ctx.Step(0.2f);
  t.SetLocalPosition({6, 0, 0});
  ctx.Step(0.2f);
  EXPECT_EQ(t.localPosition().x, 6.0f);
  ctx.Step(0.2f);  // 0.1 s into the motion
  EXPECT_EQ(h.state(), TweenState::Playing);
  // The third step ends at 0.6 s, 0.1 s past the delay. From 6 the remaining 4 units give 6 + 0.4;
  // a start value read at creation would have given 1.
  EXPECT_NEAR(t.localPosition().x, 6.4f, 1e-3f);
}

TEST_F(Tweens, PauseHoldsATweenUntilPlay) {
  Transform& t = Make();
  TweenHandle h = tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
  ctx.Step(0.2f);
  h.Pause();
  EXPECT_EQ(h.state(), TweenState::Paused);
  // These frames add up to a full second, enough to finish the move if the pause did not hold.
  ctx.RunFrames(5, 0.2f);
  EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
  h.Play();
  ctx.Step(0.2f);
  EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-4f);
}

TEST_F(Tweens, CallbacksMayChainAndKillTweensOfTheSameTarget) {
  Transform& t = Make();
  std::vector<std::string> log;
  // The rest-scale pattern: grow, then in the completion shrink back; a third tween of the same
  // target is killed from a callback while the system is walking the list.
  tween::Scale(t, 1.2f, 0.5f).SetEase(Ease::InOutSine).OnComplete([&] {
    log.push_back("grown");
    // Kill has to come before the new Scale, which has the same target and would otherwise be
    // killed with the rest. It stops the move held in other.
    tween::Kill(t);
    tween::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBounce).OnComplete([&] { log.push_back("back"); });
  });
  TweenHandle other = tween::LocalMoveX(t, 5.0f, 2.0f);
  ctx.RunFrames(5, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"grown"}));
  EXPECT_EQ(other.state(), TweenState::Killed);
  // The chained tween is created during the fifth frame but does not advance in it, so the scale
  // is still at the first tween's end value. Three more frames of 0.1 s finish it.
  EXPECT_NEAR(t.localScale().x, 1.2f, 1e-4f);
  ctx.RunFrames(3, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"grown", "back"}));
  EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
}

TEST_F(Tweens, AZeroDurationCompletesOnItsFirstAdvance) {
  Transform& t = Make();
  int completed = 0;
  TweenHandle h = tween::MoveY(t, 3.0f, 0.0f).OnComplete([&] { ++completed; });
  // Creating the tween writes nothing, even with no duration; the value changes and the callback
  // runs on the next step.
  EXPECT_EQ(t.position().y, 0.0f);
  ctx.Step(0.01f);
  EXPECT_EQ(t.position().y, 3.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(h.IsComplete());
}

TEST_F(Tweens, FromAndRelativeSetTheEnds) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  b.SetPosition({0, 4, 0});
  tween::Scale(a, 0.9f, 1.0f).From(Vec3{1.1f, 1.1f, 1.1f}).SetEase(Ease::Linear);
  tween::MoveY(b, 0.5f, 1.0f).SetRelative().SetEase(Ease::Linear);
  // After half the duration, a is midway between 1.1 and 0.9. The relative move ends at 4 + 0.5,
  // so b is at 4.25; as an absolute target 0.5 would put it at 2.25.
  ctx.RunFrames(2, 0.25f);
  EXPECT_NEAR(a.localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.position().y, 4.25f, 1e-4f);
  // A from value of the wrong type is ignored.
  Transform& c = Make("C");
  c.SetLocalPosition({1, 0, 0});
  // This tween moves a single float, so the Vec3 does not apply and it starts from the current 1,
  // reaching 1.5 halfway.
  tween::LocalMoveX(c, 2.0f, 1.0f).From(Vec3{9, 9, 9}).SetEase(Ease::Linear);
  ctx.RunFrames(2, 0.25f);
  EXPECT_NEAR(c.localPosition().x, 1.5f, 1e-4f);
}

TEST_F(Tweens, AThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
  Transform& t = Make();
  Log::Clear();
  // The exception is caught inside the step and its text goes into the log. The scale tween on the
  // same target must still run to its end.
  tween::LocalMoveX(t, 1.0f, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); });
  TweenHandle ok = tween::Scale(t, 2.0f, 0.5f);
  ctx.RunFrames(10, 0.1f);
  EXPECT_TRUE(Log::Contains("A tween callback failed: boom"));
  EXPECT_TRUE(ok.IsComplete());
}

TEST(TweensWithoutSystem, AShortcutLogsAndGivesAnEmptyHandle) {
  Context ctx;
  Log::Clear();
  // Uses a plain context without the fixture, so no system is installed. The chained SetEase shows
  // that setters can be called on an empty handle, which reads as Killed.
  TweenHandle h = tween::Scale(GameObject::Create("T")->transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
  EXPECT_FALSE(h);
  EXPECT_EQ(h.state(), TweenState::Killed);
  EXPECT_TRUE(Log::Contains("no tween system"));
}

}  // namespace
