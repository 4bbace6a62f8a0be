// Balance: the three figures stand on their own feet, sway when pushed and come back upright,
// and fall once their balance is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/CharacterBalance.h"
#include "engine/physics/rigidbody2d.h"
#include "game/characters/FigureStage.h"

namespace figures_test {
namespace {

// Checks balance at two levels: the angle arithmetic of a single correction, and whole figures
// that are dropped, pushed, run at different frame rates or killed. The figure tests let the
// figure settle first, take its position or angle as the baseline, disturb it and judge the result
// with FigureStage::Standing. Each figure gets a fresh stage, so no motion carries over from one
// case to the next.
float Tilt(game::CharacterPart* p) {
  float a = std::fmod(p->transform().rotation(), 360.0f);
  return std::min(a, 360 - a);
}

// The result is not wrapped into a fixed range. From 350 to 0 the short way is +10, so half of it
// gives 355; from 720 to 10 it is also +10, giving 725 with the full turns kept. From -170 to 170
// it is -20, giving -180.
TEST(Balance, StepTurnsTheShortWayBy_tOfTheDifference) {
  struct Case {
    float current, target, t, expected;
  } cases[] = {
      {10, 0, 0.5f, 5},     {350, 0, 0.5f, 355}, {190, 0, 0.5f, 275}, {-30, 0, 1, 0},
      {720, 10, 0.5f, 725}, {0, 180, 0.5f, 90},  {45, 45, 0.7f, 45},  {-170, 170, 0.5f, -180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    EXPECT_NEAR(game::CharacterBalance::Step(c.current, c.target, c.t), c.expected, 1e-3);
  }
}

TEST(Standing, EveryFigureLandsOnItsFeetAndStands) {
  for (game::PoolName kind : {game::PoolName::Character, game::PoolName::Zombie, game::PoolName::Robot}) {
    SCOPED_TRACE(static_cast<int>(kind));
    FigureStage stage;
    game::CharacterControl* f = stage.Spawn(kind, 0, 1.5f);
    ASSERT_NE(f, nullptr);
    stage.Run(3);
    // A limit of 5 degrees for the body lets the head lean up to 20, since Standing allows it 15
    // more.
    EXPECT_TRUE(FigureStage::Standing(f, 5));
    stage.Run(5);
    EXPECT_TRUE(FigureStage::Standing(f, 5)) << "and keeps standing";
  }
}

// Balance works per physics step, so a slow or uneven frame rate neither topples a standing
// figure nor makes it hop.
TEST(Standing, StandsStillAtAnyFrameRate) {
  struct Case {
    const char* name;
    float dt;
    bool uneven;
  } cases[] = {{"30 fps", 1.0f / 30, false},
               {"144 fps", 1.0f / 144, false},
               {"uneven 60 fps", 1.0f / 60, true},
               {"10 fps", 0.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FigureStage stage;
    game::CharacterControl* f = stage.Spawn(game::PoolName::Character, 0);
    stage.Run(1);
    game::CharacterPart* body = FigureStage::Part(f, "body-1");
    const float x0 = body->transform().position().x;
    float lowest = body->transform().position().y, highest = lowest;
    // Covers about ten seconds at any frame rate, for example 100 steps at 10 fps or 1440 at 144
    // fps.
    for (int i = 0; i < static_cast<int>(10 / c.dt); ++i) {
      // The uneven case scales each frame by 0.5 to 1.49 in a scattered but repeatable order: 0.5,
      // 0.87, 1.24, 0.61 and so on. The average stays close to 1, so the run still lasts about ten
      // seconds.
      stage.ctx.Step(c.uneven ? c.dt * (0.5f + static_cast<float>(i * 37 % 100) / 100) : c.dt);
      lowest = std::min(lowest, body->transform().position().y);
      highest = std::max(highest, body->transform().position().y);
    }
    EXPECT_TRUE(FigureStage::Standing(f, 5));
    EXPECT_NEAR(body->transform().position().x, x0, 0.05f) << "no drift";
    EXPECT_LT(highest - lowest, 0.05f) << "no hop, no slump";
  }
}

TEST(Standing, SwaysWhenPushedAndComesBackUpright) {
  FigureStage stage;
  game::CharacterControl* f = stage.Spawn(game::PoolName::Character, 0);
  stage.Run(1);
  game::CharacterPart* body = FigureStage::Part(f, "body-1");
  const float x0 = body->transform().position().x;
  body->rb.Get()->AddForce({5, 0}, engine::ForceMode2D::Impulse);
  float most = 0, furthest = 0;
  for (int i = 0; i < 60; ++i) {
    stage.Run(1.0f / 60);
    // Peaks are kept frame by frame because the figure recovers; a single reading at the end could
    // miss the sway. They also prove that the push moved it, without which the upright check below
    // would mean little.
    most = std::max(most, Tilt(body));
    furthest = std::max(furthest, body->transform().position().x - x0);
  }
  EXPECT_GT(most, 2) << "the push shows";
  EXPECT_GT(furthest, 0.1f) << "it gave way to the push";
  stage.Run(3);
  EXPECT_TRUE(FigureStage::Standing(f, 5));
  EXPECT_NEAR(body->transform().position().x, x0, 0.3f) << "on the feet it stood on";
}

TEST(Standing, BalanceTurnsThroughThePhysicsStepNotByTeleporting) {
  FigureStage stage;
  game::CharacterControl* f = stage.Spawn(game::PoolName::Character, 0);
  stage.Run(1);
  game::CharacterPart* head = FigureStage::Part(f, "head");
  auto* balance = head->gameObject().GetComponent<game::CharacterBalance>();
  stage.ctx.Step(0.02f);
  const float before = head->transform().rotation();
  const float spin = head->rb.Get()->angularVelocity();
  balance->targetRotation = before + 20;
  // Called by hand between steps to show that it only files a request: angle and spin must stay as
  // they were until physics runs.
  balance->FixedUpdate();  // overrides the request of the tick before: the last one wins
  EXPECT_FLOAT_EQ(head->transform().rotation(), before) << "asked for, not set";
  EXPECT_FLOAT_EQ(head->rb.Get()->angularVelocity(), spin);
  // Without this, the component's own tick in the coming step could file a new request and hide
  // whether the manual one worked.
  balance->isBalance = false;  // only the call above moves it in this step
  stage.ctx.Step(0.02f);
  // DeltaAngle keeps the sign and copes with the wrap at 360, so a turn from 359 to 1 counts as
  // +2.
  EXPECT_GT(engine::mathf::DeltaAngle(before, head->transform().rotation()), 0.5f) << "turned by the step";
}

TEST(Standing, AFigureWithoutBalanceFalls) {
  FigureStage stage;
  game::CharacterControl* f = stage.Spawn(game::PoolName::Character, 0);
  stage.Run(1);
  FigureStage::Part(f, "head")->CaculateDamage(1000, {0, 0, 0});  // dead: balance off everywhere
  // A fifth of the impulse that a balanced figure recovers from in the sway test, so the fall
  // comes from the lost balance and not from the strength of the push.
  FigureStage::Part(f, "body-1")->rb.Get()->AddForce({1, 0}, engine::ForceMode2D::Impulse);
  stage.Run(3);
  EXPECT_FALSE(FigureStage::Standing(f));
  // Standing also fails on tilt alone; this asks that the body really came down, to less than 1.0
  // above the floor from its usual 1.3.
  EXPECT_LT(FigureStage::Part(f, "body-1")->transform().position().y, stage.floor + FigureStage::kStandHeight - 0.3f)
      << "slumped";
}

}  // namespace
}  // namespace figures_test
