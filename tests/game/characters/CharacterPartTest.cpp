// Body parts of a human figure on the shared stage: the damage rules, the thresholds, bleeding,
// the hit effect and the push.
#include <gtest/gtest.h>

#include "characters/CharacterBalance.h"
#include "characters/EffectHandle.h"
#include "characters/Pixel2DCaculate.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/FigureStage.h"

namespace figures_test {
namespace {

using game::CharacterState;

class PartTest : public ::testing::Test {
 protected:
  // The wait matters to the tests below: one checks for an attached joint first, and others read
  // speeds that a body held still would not give.
  PartTest() {
    figure = stage.Spawn(game::PoolName::Character, 0);
    stage.Run(0.3f);  // settled: dynamic again, joints attached, own parts ignore each other
  }
  game::CharacterPart* Part(const std::string& name) { return FigureStage::Part(figure, name); }

  FigureStage stage;
  game::CharacterControl* figure = nullptr;
};

TEST_F(PartTest, CollisionDamageFactorTable) {
  struct Case {
    float force, factor;
  } cases[] = {{0, 2}, {20, 1.2f}, {50, 0}, {70, 0.8f}, {250, 0.8f}, {-15, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.force);
    EXPECT_FLOAT_EQ(game::CharacterPart::CollisionDamage(10, c.force), 10 * c.factor);
    // A new life for each row restores full hit points and takes back the last spray, so both
    // checks below start from nothing.
    figure->Initialized(game::PoolName::Character, false);
    game::CharacterPart* body = Part("body-1");
    body->CaculateDamage(10, {1, 0, 0}, body->transform().position(), c.force);
    // At force 0 a hit of 10 costs 20, and at force 50 it costs nothing.
    EXPECT_FLOAT_EQ(body->_hp, body->hp - 10 * c.factor);
    // Even a hit that costs nothing marks the point and bleeds.
    ASSERT_NE(body->point.Get(), nullptr);
    EXPECT_EQ(ChildrenNamed(body->gameObject(), "BloodSprayShort"), 1);
  }
}

TEST_F(PartTest, ThresholdsSagBreakAndDestroy) {
  game::CharacterPart* hip = Part("body-2");  // hangs on body-1 and balances
  auto* balance = hip->gameObject().GetComponent<game::CharacterBalance>();
  auto* joint = hip->gameObject().GetComponent<engine::HingeJoint2D>();
  ASSERT_TRUE(balance && joint && joint->isAttached());

  // The limits are strict: the part sags below 60 and breaks below 30, so exactly 60 and exactly
  // 30 change nothing. The hits below step across each limit by a single point.
  hip->CaculateDamage(hip->hp - 60, {0, 0, 0});  // at 60: nothing yet
  EXPECT_FLOAT_EQ(balance->forceRate, 1);
  hip->CaculateDamage(1, {0, 0, 0});  // 59: sags
  // Sagging halves the balancing force but leaves the balance switched on. It goes off when the
  // joint breaks.
  EXPECT_FLOAT_EQ(balance->forceRate, 0.5f);
  EXPECT_EQ(hip->state, CharacterState::Strong);
  EXPECT_TRUE(balance->isBalance);

  hip->CaculateDamage(29, {0, 0, 0});  // 30: still holds
  EXPECT_EQ(hip->state, CharacterState::Strong);
  hip->CaculateDamage(1, {0, 0, 0});  // 29: the joint breaks
  EXPECT_EQ(hip->state, CharacterState::Dead);
  EXPECT_FALSE(joint->enabled());
  EXPECT_FALSE(balance->isBalance);

  hip->CaculateDamage(500, {0, 0, 0});  // far below 0: kept at 0, destroyed
  EXPECT_FLOAT_EQ(hip->_hp, 0);
  EXPECT_EQ(hip->state, CharacterState::Destroy);
  const float hpThen = hip->_hp;
  hip->CaculateDamage(10, {0, 0, 0});
  EXPECT_FLOAT_EQ(hip->_hp, hpThen) << "a destroyed part takes no more damage";
  // At the shortest shrinking time this comes to 1.1 s, so 1.3 s is enough to see the part gone.
  stage.Run(1.3f);  // shrinks for max(force / 3, 1) s, then goes 0.1 s later
  EXPECT_FALSE(hip->gameObject().activeSelf());
}

TEST_F(PartTest, HitPointsAbove999AreCappedWithoutThresholdChecks) {
  game::CharacterPart* arm = Part("upper-arm-L");
  // Leaves 10 hit points, which breaks the joint before the healing is tried.
  arm->CaculateDamage(arm->hp - 10, {0, 0, 0});
  ASSERT_EQ(arm->state, CharacterState::Dead);
  // Negative damage heals: 10 + 5000 would be 5010, which is held at 999.
  arm->CaculateDamage(-5000, {0, 0, 0});
  EXPECT_FLOAT_EQ(arm->_hp, 999);
  EXPECT_EQ(arm->state, CharacterState::Dead) << "healing does not mend a broken joint";
}

TEST_F(PartTest, HeldFigurePartStaysDeadAtZeroUntilTheNextHitAfterRelease) {
  game::CharacterPart* arm = Part("lower-arm-R");
  // Marks the figure as held. This is what keeps its parts from being destroyed at 0.
  figure->DragState = game::DragState::Selection;
  arm->CaculateDamage(1000, {0, 0, 0});
  EXPECT_FLOAT_EQ(arm->_hp, 0);
  EXPECT_EQ(arm->state, CharacterState::Dead);
  // Longer than a destroyed part needs to shrink and go, so a part still there was not destroyed.
  stage.Run(2);
  EXPECT_TRUE(arm->gameObject().activeSelf()) << "limp, still on the figure";
  arm->CaculateDamage(5, {0, 0, 0});
  EXPECT_EQ(arm->state, CharacterState::Dead) << "still held";
  figure->DragState = game::DragState::None;
  // Letting go does not destroy the part by itself. The state is looked at again on the next hit,
  // and a hit of 0 is enough for that.
  arm->CaculateDamage(0, {0, 0, 0});
  EXPECT_EQ(arm->state, CharacterState::Destroy);
}

TEST_F(PartTest, OneBloodSprayPerLife) {
  game::CharacterPart* head = Part("head");
  // Three hits go through the form with a point and a force and one through the short form. Both
  // share the limit of one spray.
  for (int i = 0; i < 3; ++i) head->CaculateDamage(5, {1, 0, 0}, head->transform().position(), 20);
  head->CaculateDamage(5, {1, 0, 0});
  EXPECT_EQ(ChildrenNamed(head->gameObject(), "BloodSprayShort"), 1);
  auto* spray = head->transform().Find("BloodSprayShort")->gameObject().GetComponent<game::EffectHandle>();
  ASSERT_NE(spray, nullptr);
  EXPECT_FLOAT_EQ(spray->transform().localScale().x, 0.12f);
  auto* ps = spray->particleSystems.at(0).Get();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->startColor, figure->effectColorBlood);

  figure->Initialized(game::PoolName::Character, false);  // a new life hands the spray back
  EXPECT_EQ(ChildrenNamed(head->gameObject(), "BloodSprayShort"), 0);
  // The spray lies idle in the pool and has not been destroyed, which is why the next wound can
  // take the same copy again.
  EXPECT_EQ(stage.pool->IdleCount(game::PoolName::BloodSprayShort), 1u);
  head->CaculateDamage(5, {1, 0, 0});
  head->CaculateDamage(5, {1, 0, 0});
  EXPECT_EQ(ChildrenNamed(head->gameObject(), "BloodSprayShort"), 1);
  EXPECT_EQ(stage.pool->IdleCount(game::PoolName::BloodSprayShort), 0u) << "the same copy came back";
}

TEST_F(PartTest, FrozenPartNeitherPaintsNorBleeds) {
  game::CharacterPart* leg = Part("upper-leg-L");
  // Frozen before the first hit, so there is no earlier wound or spray to confuse the checks.
  leg->AddPower(game::PowerType::Ice, 0);
  const auto before = leg->pixel2d.Get()->WorkingPixels();
  // Force 0 doubles this hit to 40, and the plain one adds 20, which makes the 60 checked below.
  // Ice stops the marks but not the damage.
  leg->CaculateDamage(20, {1, 0, 0}, leg->transform().position(), 0);
  leg->CaculateDamage(20, {1, 0, 0});
  EXPECT_FLOAT_EQ(leg->_hp, leg->hp - 60);
  EXPECT_EQ(leg->pixel2d.Get()->WorkingPixels(), before);
  EXPECT_EQ(ChildrenNamed(leg->gameObject(), "BloodSprayShort"), 0);
}

TEST_F(PartTest, WoundsLandWhereTheHitWas) {
  game::CharacterPart* body = Part("body-1");
  const engine::Vec3 c = body->transform().position();
  // Counts pixels that are clear now but were not clear in the unharmed picture, separately for
  // its left and right halves. Pixels that were clear from the start are not wounds.
  auto holes = [&] {
    int left = 0, right = 0;
    const game::Pixel2DCaculate& t = *body->pixel2d.Get();
    const auto& clean = *t.tex;
    for (int x = 0; x < clean.width(); ++x)
      for (int y = 0; y < clean.height(); ++y)
        if (t.WorkingPixel(x, y).a == 0 && clean.GetPixel32(x, y).a != 0) (x < clean.width() / 2 ? left : right)++;
    return std::pair{left, right};
  };
  // The hit lies 0.25 to the right of the centre, so holes on the left would mean that the point
  // was turned into the wrong pixel.
  body->CaculateDamage(30, {1, 0, 0}, c + engine::Vec3{0.25f, 0, 0}, 0);  // 60 effective: size 30
  auto [left, right] = holes();
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 0);
}

TEST_F(PartTest, HitEffectFacesBackAlongTheHitAndReturnsAfterOneSecond) {
  game::CharacterPart* body = Part("body-1");
  body->CaculateEffect({1, 0, 0});
  engine::Transform* fx = nullptr;
  // The effect is looked for in the whole scene and not under the part. Idle copies have the same
  // name, so one that is active is needed.
  for (engine::GameObject* o : stage.ctx.Objects())
    if (o && o->name() == "BloodExplosionDirectional" && o->activeInHierarchy()) fx = &o->transform();
  ASSERT_NE(fx, nullptr);
  // The hit travels along +x, so facing back along it means 180 degrees.
  EXPECT_NEAR(fx->rotation(), 180, 1e-3);
  EXPECT_FLOAT_EQ(fx->localScale().x, 0.35f);
  EXPECT_EQ(fx->gameObject().GetComponent<engine::ParticleSystem>()->startColor, figure->effectColorBlood);
  EXPECT_NEAR(engine::Vec3::Distance(fx->position(), body->transform().position()), 0, 1e-4);
  stage.Run(0.9f);
  EXPECT_TRUE(fx->gameObject().activeInHierarchy());
  // 1.1 s in total, past the one second for which the effect stays out.
  stage.Run(0.2f);
  EXPECT_EQ(stage.pool->IdleCount(game::PoolName::BloodExplosionDirectional), 1u);
}

TEST_F(PartTest, PushIsAnImpulseWithSpeedAndSpinCapped) {
  game::CharacterPart* arm = Part("lower-arm-L");
  engine::Rigidbody2D* rb = arm->rb.Get();
  rb->SetAngularVelocity(500);
  // The push has length 50 and is doubled to 100, enough to go over the limit of 10. The spin of
  // 500 set above is cut to the same limit.
  arm->AddForce({40, 30, 0}, 2, 10);
  EXPECT_NEAR(rb->velocity().Magnitude(), 10, 1e-3);
  // 30 / 40 = 0.75. Capping x and y separately would give 10 and 10, a ratio of 1, so the speed
  // has to be scaled as a whole.
  EXPECT_NEAR(rb->velocity().y / rb->velocity().x, 0.75f, 1e-3) << "direction kept";
  EXPECT_FLOAT_EQ(rb->angularVelocity(), 10);
  // Stops the arm first, so the small push is measured on its own.
  rb->SetVelocity({});
  arm->AddForce({0.1f, 0, 0}, 1, 10);
  // The change in speed is the push divided by the mass, with no frame time in it, as befits an
  // impulse.
  EXPECT_NEAR(rb->velocity().x, 0.1f / rb->mass(), 1e-4) << "small pushes are not capped";
}

TEST_F(PartTest, NewLifeBringsADestroyedPartBackWhole) {
  game::CharacterPart* arm = Part("upper-arm-R");
  arm->CaculateDamage(1000, {1, 0, 0});
  // Long enough for the part to shrink and switch off, so the new life has to undo both.
  stage.Run(1.5f);
  ASSERT_FALSE(arm->gameObject().activeSelf());
  figure->Initialized(game::PoolName::Character, false);
  EXPECT_TRUE(arm->gameObject().activeSelf());
  EXPECT_EQ(arm->state, CharacterState::Strong);
  EXPECT_FLOAT_EQ(arm->_hp, arm->hp);
  EXPECT_EQ(arm->powerType, game::PowerType::None);
  // The part was shrunk when it was destroyed, so its scale has to be put back along with its hit
  // points.
  EXPECT_EQ(arm->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(arm->rb.Get()->bodyType(), engine::RigidbodyType2D::Kinematic) << "held still for 0.1 s";
  stage.Run(0.3f);
  EXPECT_EQ(arm->rb.Get()->bodyType(), engine::RigidbodyType2D::Dynamic);
  auto* joint = arm->gameObject().GetComponent<engine::HingeJoint2D>();
  // The joint broke with the part. It must be switched on and attached again once the body is
  // dynamic.
  EXPECT_TRUE(joint->enabled() && joint->isAttached());
}

}  // namespace
}  // namespace figures_test
