// The effect helpers (colour and direction of an attached spray, timed return to the pool), the
// collider stretched along a tool, and the templates the figures and effects are made of.
#include <gtest/gtest.h>

#include <set>

#include "characters/CharacterBalance.h"
#include "characters/DisableObject.h"
#include "characters/DynamicCollider.h"
#include "characters/EffectHandle.h"
#include "characters/ToolEndPoints.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/FigureStage.h"
#include "spawn/PoolName.h"

namespace figures_test {
namespace {

TEST(EffectHandle, SpraysAwayFromTheFigureCentreAndTakesTheBloodColour) {
  FigureStage stage;
  game::CharacterControl* f = stage.Spawn(game::PoolName::Zombie, 0);
  stage.Run(0.3f);
  for (const char* side : {"upper-arm-L", "upper-arm-R"}) {
    SCOPED_TRACE(side);
    game::CharacterPart* arm = FigureStage::Part(f, side);
    // One point of damage is enough to bring out the spray, which is hung under the part that was
    // hit.
    arm->CaculateDamage(1, {0, 0, 0});
    engine::Transform* spray = arm->transform().Find("BloodSprayShort");
    ASSERT_NE(spray, nullptr);
    // The side is measured from body-1 and not taken from the part's name. A spray left of that
    // centre must be mirrored to point outwards.
    const bool right = spray->position().x > FigureStage::Part(f, "body-1")->transform().position().x;
    EXPECT_EQ(spray->mirrored(), !right);
    auto* ps = spray->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(ps->startColor, f->effectColorBlood) << "the zombie bleeds its own colour";
  }
}

TEST(EffectHandle, APooledSprayFindsTheCentreOfTheFigureItServesNow) {
  FigureStage stage;
  game::CharacterControl* a = stage.Spawn(game::PoolName::Character, -3);
  game::CharacterControl* b = stage.Spawn(game::PoolName::Character, 3);
  stage.Run(0.3f);
  // Ties the spray to figure a first, so the copy has an old centre near x = -3 to forget.
  FigureStage::Part(a, "upper-arm-R")->CaculateDamage(1, {0, 0, 0});
  a->Initialized(game::PoolName::Character, false);  // the spray goes back to the pool
  game::CharacterPart* arm = FigureStage::Part(b, "upper-arm-L");
  arm->CaculateDamage(1, {0, 0, 0});  // the same copy, now on b's left arm
  engine::Transform* spray = arm->transform().Find("BloodSprayShort");
  ASSERT_NE(spray, nullptr);
  auto* handle = spray->gameObject().GetComponent<game::EffectHandle>();
  // The centre has to be looked up again on each use. With a's body kept as centre, b's left arm
  // near x = 3 would count as being on the right and the spray would point inwards.
  EXPECT_EQ(handle->center.Get(), &FigureStage::Part(b, "body-1")->gameObject());
  EXPECT_TRUE(spray->mirrored()) << "left of b's centre, though right of a's";
}

TEST(DisableObject, HandsItsCopyBackAfterItsTimeEachTimeItIsOut) {
  FigureStage stage;
  engine::GameObject* flash = stage.pool->PopPool(game::PoolName::MuzzleFlashSpikyRed, {0, 1, 0}, 0);
  ASSERT_NE(flash, nullptr);
  auto* d = flash->GetComponent<game::DisableObject>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->poolName, game::PoolName::MuzzleFlashSpikyRed);
  // The second round shows that the timer starts afresh each time the copy is taken out, not just
  // the first time.
  for (int round = 0; round < 2; ++round) {
    // 0.05 s short of the timer the flash is still out. The next 0.1 s carries it 0.05 s past, and
    // it is back in the pool.
    stage.Run(d->timer - 0.05f);
    EXPECT_TRUE(flash->activeInHierarchy());
    stage.Run(0.1f);
    EXPECT_FALSE(flash->activeInHierarchy());
    EXPECT_EQ(stage.pool->IdleCount(game::PoolName::MuzzleFlashSpikyRed), 1u);
    // With one idle copy the pool must hand out the same object, which also sets up the next
    // round.
    ASSERT_EQ(stage.pool->PopPool(game::PoolName::MuzzleFlashSpikyRed, {0, 1, 0}, 0), flash);
  }
}

// A tool with two ends, as the construction tools are.
class FakeTool : public engine::Behaviour, public game::ToolEndPoints {
 public:
  // Empty until the test fills them, so the collider first meets a tool whose ends are both null.
  engine::Ref<engine::GameObject> s, e;
  engine::Transform* StartPoint() const override { return s ? &s->transform() : nullptr; }
  engine::Transform* EndPoint() const override { return e ? &e->transform() : nullptr; }
};

TEST(DynamicCollider, StretchesATriggerBetweenTheToolsEnds) {
  FigureStage stage;
  engine::GameObject* go = engine::GameObject::Create("Rope");
  go->SetTag("Tool");
  go->SetLayer(3);
  auto* tool = go->AddComponent<FakeTool>();
  auto* dc = go->AddComponent<game::DynamicCollider>();
  // The first step makes the "Dynamic" child, which takes over the tool's tag and layer although
  // there are no ends to stretch between yet.
  stage.ctx.Step(1.0f / 60);
  engine::Transform* dyn = go->transform().Find("Dynamic");
  ASSERT_NE(dyn, nullptr);
  EXPECT_EQ(dyn->gameObject().tag(), "Tool");
  EXPECT_EQ(dyn->gameObject().layer(), 3);
  engine::BoxCollider2D* box = dc->boxCollider.Get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->offset(), (engine::Vec2{0.33f, 0}));

  tool->s = engine::GameObject::Create("s");
  tool->e = engine::GameObject::Create("e");
  // The ends lie at (1, 1) and (1, 4), so the box should be 3 long, centred on (1, 2.5) and turned
  // 90 degrees. The length goes into the box's x size, and y keeps a thickness of 0.5.
  tool->s->transform().SetPosition({1, 1, 0});
  tool->e->transform().SetPosition({1, 4, 0});
  stage.ctx.Step(1.0f / 60);
  EXPECT_NEAR(box->size().x, 3, 1e-4);
  EXPECT_NEAR(box->size().y, 0.5f, 1e-6);
  EXPECT_NEAR(engine::Vec3::Distance(dyn->position(), {1, 2.5f, 0}), 0, 1e-4);
  EXPECT_NEAR(dyn->rotation(), 90, 1e-3);
  // EndPoint() now returns null. The collider must cope with this and keep its last shape.
  tool->e.Reset();
  stage.ctx.Step(1.0f / 60);
  EXPECT_NEAR(box->size().x, 3, 1e-4) << "an end gone leaves the box where it was";
}

TEST(FigureTemplates, ThreeFiguresOfJointedPartsWithTheirOwnBloodAndHitEffect) {
  FigureStage stage;
  std::set<std::string> bloods;
  for (const char* kind : kFigureKinds) {
    SCOPED_TRACE(kind);
    engine::GameObject* t = stage.ctx.templates().Get(kind);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tag(), "People");
    auto* control = t->GetComponent<game::CharacterControl>();
    ASSERT_NE(control, nullptr);
    const engine::Color b = control->effectColorBlood;
    // The three channels are joined as text to give the set a key it can order. Alpha is left out,
    // so colours that differ in alpha alone would count as one.
    bloods.insert(std::to_string(b.r) + std::to_string(b.g) + std::to_string(b.b));
    EXPECT_NE(control->effectBulletCollision, game::PoolName::None);
    // The robot has a spawn sound of its own, and the other kinds share the ragdoll one.
    EXPECT_EQ(control->spawn, std::string(kind) == "Robot" ? game::Sound::SpawnedRobot : game::Sound::SpawnedRagdoll);
    auto parts = t->GetComponentsInChildren<game::CharacterPart>(true);
    EXPECT_GE(parts.size(), 10u);
    int heads = 0, balancing = 0;
    for (game::CharacterPart* p : parts) {
      SCOPED_TRACE(p->gameObject().name());
      // A part nested under another part would fail here, even if it were jointed correctly.
      EXPECT_EQ(p->transform().parent(), &t->transform()) << "parts are direct children of the figure";
      EXPECT_EQ(p->gameObject().tag(), "People");
      heads += p->position == game::CharacterPosition::Head;
      balancing += p->support == game::CharacterSupport::Balance;
      engine::Transform* skeleton = p->transform().Find("skeleton");
      ASSERT_NE(skeleton, nullptr);
      // The skeleton must start hidden, since a lightning strike shows it for a moment and hides
      // it again.
      EXPECT_FALSE(skeleton->gameObject().activeSelf());
      EXPECT_NE(p->gameObject().GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
      auto* hinge = p->gameObject().GetComponent<engine::HingeJoint2D>();
      // Holds in both directions: a part marked Connect must have a hinge, and a part not marked
      // so must have none.
      EXPECT_EQ(p->joint == game::CharacterJoint::Connect, hinge != nullptr);
      if (hinge) {
        EXPECT_TRUE(hinge->useLimits());
        // The limits must leave some room to turn, and the next check keeps the whole range within
        // 200 degrees.
        EXPECT_LT(hinge->limits().min, hinge->limits().max);
        EXPECT_LE(hinge->limits().max - hinge->limits().min, 200);
      }
      // The same two-way rule for balance: the mark without the component, or the component
      // without the mark, fails.
      EXPECT_EQ(p->support == game::CharacterSupport::Balance,
                p->gameObject().GetComponent<game::CharacterBalance>() != nullptr);
      for (auto& n : p->connects) {
        ASSERT_TRUE(n);
        // A link has to stand in the lists of both parts. If it were in one list only, fire could
        // cross from one part to the other but not back.
        bool back = false;
        for (auto& m : n->connects) back = back || m.Get() == p;
        EXPECT_TRUE(back) << "fire spreads both ways between " << n->gameObject().name();
      }
    }
    EXPECT_EQ(heads, 1);
    // Three is the least number of balancing parts allowed. The head count above must be exactly
    // one.
    EXPECT_GE(balancing, 3);
    ASSERT_NE(t->transform().Find("body-1"), nullptr);
  }
  // Two kinds with the same colour would collapse into one entry and leave the set with two.
  EXPECT_EQ(bloods.size(), 3u) << "each figure bleeds its own colour";
}

TEST(EffectTemplates, EveryEffectKindIsAParticleSystem) {
  const char* const kEffectKinds[] = {"BloodSprayShort",           "MuzzleFlashSpikyRed", "BulletExplosionRed",
                                      "BloodExplosionDirectional", "TorchFireRed",        "RocketExplosionRed",
                                      "ClusterExplosionRed",       "TorchIceBlue",        "IceBroker"};
  FigureStage stage;
  for (const char* kind : kEffectKinds) {
    SCOPED_TRACE(kind);
    engine::GameObject* t = stage.ctx.templates().Get(kind);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->GetComponentsInChildren<engine::ParticleSystem>(true).empty());
    // These strings serve both as template names and as pool names, so each must parse as a pool
    // name before the pool can be asked about it.
    EXPECT_TRUE(stage.pool->IsEffect(*game::ParsePoolName(kind)));
  }
  // The attached spray also needs the handle that gives it its colour and direction.
  EXPECT_NE(stage.ctx.templates().Get("BloodSprayShort")->GetComponent<game::EffectHandle>(), nullptr);
}

}  // namespace
}  // namespace figures_test
