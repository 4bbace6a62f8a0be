/*
 * Checks the easing curves in two ways: through a running tween, sampled as the context steps, and
 * by calling Evaluate directly at and beyond the ends of its range. A shared table holds the
 * expected progress for each curve, so both table-driven tests cover the same set. A last test
 * pins the curve a tween gets when none is set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/context.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// One row of the table. Progress may leave 0..1 between the ends, as the Back and Elastic rows do,
// so the values must not be clamped.
struct EaseCase {
  Ease ease;
  float at[3];  // progress at a quarter, half and three quarters of the duration
};

// Reference values of the standard curves (computed independently of the library).
const std::vector<EaseCase> kCases = {
    {Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},      {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},     {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},      {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},   {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InQuart, {0.003906f, 0.062500f, 0.316406f}},     {Ease::OutQuart, {0.683594f, 0.937500f, 0.996094f}},
    {Ease::InOutQuart, {0.031250f, 0.500000f, 0.968750f}},  {Ease::InQuint, {0.000977f, 0.031250f, 0.237305f}},
    {Ease::OutQuint, {0.762695f, 0.968750f, 0.999023f}},    {Ease::InOutQuint, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InExpo, {0.005524f, 0.031250f, 0.176777f}},      {Ease::OutExpo, {0.823223f, 0.968750f, 0.994476f}},
    {Ease::InOutExpo, {0.015625f, 0.500000f, 0.984375f}},   {Ease::InCirc, {0.031754f, 0.133975f, 0.338562f}},
    {Ease::OutCirc, {0.661438f, 0.866025f, 0.968246f}},     {Ease::InOutCirc, {0.066987f, 0.500000f, 0.933013f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},    {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},  {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},  {Ease::InOutElastic, {0.011969f, 0.500000f, 0.988031f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},    {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
};

// The move covers 100 units, so a tolerance of 1e-3 in position means 1e-5 in progress. Steps of
// 0.25 add up without rounding in binary, so the samples fall exactly on the table's times and the
// fourth step lands exactly on the end.
TEST(Ease, TweenValuesAtChosenTimesFollowEachCurve) {
  for (const EaseCase& c : kCases) {
    Context ctx;
    TweenSystem::Install(ctx);
    Transform& t = GameObject::Create("T")->transform();
    TweenHandle h = tween::LocalMoveX(t, 100.0f, 1.0f).SetEase(c.ease);
    for (int i = 0; i < 3; ++i) {
      ctx.Step(0.25f);
      EXPECT_NEAR(t.localPosition().x, 100.0f * c.at[i], 1e-3f)
          << "ease " << static_cast<int>(c.ease) << " at " << 0.25f * static_cast<float>(i + 1);
    }
    ctx.Step(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 100.0f) << "ease " << static_cast<int>(c.ease);
    EXPECT_EQ(h.state(), TweenState::Completed);
  }
}

// Exact equality matters because a raw formula can miss its ends: 2^(10(t - 1)), which fits the
// InExpo row, gives about 0.001 at t = 0 and not 0.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);  // out-of-range times are clamped
    EXPECT_EQ(Evaluate(c.ease, 7.0f), 1.0f);
  }
}

TEST(Ease, TheDefaultIsOutQuad) {
  Context ctx;
  TweenSystem::Install(ctx);
  Transform& t = GameObject::Create("T")->transform();
  tween::LocalMoveX(t, 10.0f, 1.0f);
  ctx.Step(0.5f / 2);  // a quarter
  // OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375, times 10 units. Linear would give 2.5 here.
  EXPECT_NEAR(t.localPosition().x, 4.375f, 1e-4f);
}

}  // namespace
