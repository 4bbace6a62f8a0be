/*
 * Checks how an object core reacts to the static GameEvent calls: area blasts, power changes and
 * touches while paused. A test builds its objects with the fixture's helpers, raises an event,
 * then reads what the RecordingCore wrote down or where the object ended up. A blast or power
 * event names no target, so whatever is still listening records it, and steps that must not mix
 * clear the call list or switch the object off. The later tests freeze the time scale and send
 * began, move and end touches in that order, stepping the context in between so that real time
 * passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ObjectsTestSupport.h"
#include "core/GameEvent.h"
#include "engine/time.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::GameEvent;
using game::Gameplay;
using game::ParticleType;
using game::PowerType;
using objects_test::RecordingCore;

class ObjectCoreTest : public objects_test::ObjectsTest {};

// The share is size / distance x damage x 0.75, capped at the damage. With size 5 and damage 100
// the cap stops applying beyond 3.75 units, so the rows at 4 and 4.9 show the bare formula and the
// row at 1 shows the cap.
TEST_F(ObjectCoreTest, AnAreaBlastGivesEachObjectItsShareByDistance) {
  struct Case {
    float distance, size, damage;
    bool hit;
    float share;
  };
  const Case cases[] = {
      {4, 5, 100, true, 93.75f},  // 5/4 x 100 x 0.75
      {1, 5, 100, true, 100},     // 375, clamped to the blast's damage
      {2.5f, 5, 40, true, 40},    // 60 -> 40
      {4.9f, 5, 100, true, 5.0f / 4.9f * 75},
      {5, 5, 100, false, 0},     // at the edge: outside
      {7, 5, 100, false, 0},     // beyond
      {0.1f, 5, 100, false, 0},  // at the centre (within 0.1): nothing
      {0.05f, 5, 100, false, 0},
  };
  for (const Case& c : cases) {
    RecordingCore* item = MakeItem({c.distance, 0, 0});
    GameEvent::OnAOEDamageMethod({0, 0, 0}, c.size, c.damage, ParticleType::None);
    if (!c.hit) {
      EXPECT_TRUE(item->calls.empty()) << c.distance;
    } else {
      // Must stop here on failure, because the next line indexes the list. ParticleType::None
      // brings no effect call, so a hit is exactly one entry.
      ASSERT_EQ(item->calls.size(), 1u) << c.distance;
      EXPECT_NEAR(item->calls[0].damage, c.share, 1e-3f) << c.distance;
    }
    item->gameObject().SetActive(false);  // leaves the bus
  }
}

TEST_F(ObjectCoreTest, TheBlastDirectionPointsAtTheCentreScaledByTheCappedSize) {
  RecordingCore* item = MakeItem({2, 0, 0});
  // Size 20 is over the cap of 10, so the expected x is -12.5; uncapped it would be -25.
  GameEvent::OnAOEDamageMethod({0, 0, 0}, 20, 10, ParticleType::None);
  ASSERT_EQ(item->calls.size(), 1u);
  // (centre - position) x min(size, 10) / d x 1.25 = (-2, 0) x 10/2 x 1.25
  EXPECT_NEAR(item->calls[0].direction.x, -2 * 6.25f, 1e-4f);
  EXPECT_NEAR(item->calls[0].direction.y, 0, 1e-6f);

  // Otherwise calls[0] would still be the first blast.
  item->calls.clear();
  // Distance 3 and size 4 give 3 x 4/3 x 1.25 = 5, pointing up because the blast is above the
  // item.
  GameEvent::OnAOEDamageMethod({2, 3, 0}, 4, 10, ParticleType::None);  // straight above, size under the cap
  ASSERT_EQ(item->calls.size(), 1u);
  EXPECT_NEAR(item->calls[0].direction.y, 3 * (4.0f / 3) * 1.25f, 1e-4f);
}

TEST_F(ObjectCoreTest, AnElementalBlastCallsTheEffectFirstAndAFigureIsMeasuredAtItsBody) {
  // Measured at the root, the distance would be 0 and the blast would do nothing, so any recorded
  // call proves that body-1 is the measuring point.
  RecordingCore* figure = MakeFigure({0, 0, 0}, {3, 0, 0});  // root at the centre, "body-1" 3 units off
  GameEvent::OnAOEDamageMethod({0, 0, 0}, 5, 100, ParticleType::Fire);
  ASSERT_EQ(figure->calls.size(), 2u);
  EXPECT_EQ(figure->calls[0].op, "EffectAOE");
  EXPECT_EQ(figure->calls[0].particle, ParticleType::Fire);
  EXPECT_EQ(figure->calls[1].op, "DamageAOE");
  EXPECT_NEAR(figure->calls[1].damage, 100, 1e-4f);  // 5/3 x 75 = 125, clamped
  EXPECT_EQ(figure->GetPosition(), (Vec3{3, 0, 0}));
  // Compares addresses: the centre has to be the child's own transform, not one with equal values.
  EXPECT_EQ(&figure->GetCenter(), figure->transform().Find("body-1"));

  // Disabled objects are off the bus.
  figure->SetEnabled(false);
  GameEvent::OnAOEDamageMethod({0, 0, 0}, 5, 100, ParticleType::Fire);
  // The list was not cleared, so two is still the count from the first blast.
  EXPECT_EQ(figure->calls.size(), 2u);
}

TEST_F(ObjectCoreTest, AFigureWithoutBody1StandsInWithItsOwnPositionAndOneWarning) {
  // Built by hand because MakeFigure always adds a body-1.
  GameObject* root = GameObject::Create("Broken data");
  root->SetTag("People");
  root->transform().SetPosition({4, 4, 0});
  auto* core = root->AddComponent<RecordingCore>();
  EXPECT_EQ(core->GetPosition(), (Vec3{4, 4, 0}));
  // The second read is deliberate: with the count of one below, it shows that the warning is not
  // repeated on every lookup.
  EXPECT_EQ(core->GetPosition(), (Vec3{4, 4, 0}));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(engine::Log::Contains("\"body-1\""));
}

TEST_F(ObjectCoreTest, AStoredPowerActsOnPhysicsTicksOnlyInPowerMode) {
  RecordingCore* item = MakeItem({0, 0, 0});
  game::PowerData wind;
  wind.PowerType = PowerType::Wind;
  wind.PowerScale = 2;
  // The power is stored at once, whatever the play mode; the mode only decides whether the ticks
  // act on it.
  GameEvent::OnChangePowerMethod(wind);
  EXPECT_EQ(item->CurrentPower(), wind);

  gm->State = Gameplay::Ingame;
  ctx.RunFrames(3, 0.02f);
  EXPECT_TRUE(item->calls.empty());
  gm->State = Gameplay::Power;
  ctx.RunFrames(3, 0.02f);
  EXPECT_EQ(item->calls.size(), 3u);  // one per physics tick
  EXPECT_EQ(item->calls[0].op, "Wind");

  // The mode stays Power here, so the silence that follows comes from the replaced record alone.
  GameEvent::OnChangePowerMethod(game::PowerData{});  // the "off" record
  item->calls.clear();
  ctx.RunFrames(3, 0.02f);
  EXPECT_TRUE(item->calls.empty());
}

TEST_F(ObjectCoreTest, LightningOnAnObjectThatDoesNotOverrideItClearsOnTheFirstTick) {
  RecordingCore* item = MakeItem({0, 0, 0});
  game::PowerData strike;
  strike.PowerType = PowerType::Lighting;
  strike.Damage = 50;
  GameEvent::OnChangePowerMethod(strike);
  gm->State = Gameplay::Power;
  // RecordingCore overrides only the wind and fire operations, so this tick runs the inherited
  // lightning handling, which leaves a default record behind.
  ctx.Step(0.02f);
  EXPECT_EQ(item->CurrentPower(), game::PowerData{});
}

TEST_F(ObjectCoreTest, InitializedRestoresTheStateAndRemoveObjectGoesThroughThePoolLink) {
  RecordingCore* item = MakeItem({0, 0, 0});
  // Set to Broken first so that Normal can only come from Initialized.
  item->UtilityState = game::UtilityState::Broken;
  item->Initialized(game::PoolName::Axe, true);
  EXPECT_EQ(item->UtilityState, game::UtilityState::Normal);
  EXPECT_EQ(item->Id, game::PoolName::Axe);
  EXPECT_TRUE(item->IsTag("Weapon"));
  EXPECT_TRUE(item->IsSceneObject(&item->gameObject()));
  EXPECT_FALSE(item->IsSceneObject(nullptr));

  // No pool in this build: switched off, with a warning.
  item->RemoveObject();
  EXPECT_FALSE(item->gameObject().activeSelf());
  EXPECT_TRUE(engine::Log::Contains("no pool takes 'Axe' back"));

  std::vector<std::pair<GameObject*, game::PoolName>> pushed;
  // The lambda refers to a local of this test. The fixture's destructor resets the links, so the
  // hook does not carry over into the next test.
  game::ObjectLinks::Get().PushPool = [&](GameObject* go, game::PoolName kind) { pushed.emplace_back(go, kind); };
  // The object is already inactive from the first removal; the hook still gets it, with the kind
  // that Initialized stored in Id.
  item->RemoveObject();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].first, &item->gameObject());
  EXPECT_EQ(pushed[0].second, game::PoolName::Axe);
}

TEST_F(ObjectCoreTest, ReportsAndSelectionReachTheFigureThroughItsParts) {
  RecordingCore* figure = MakeFigure({0, 0, 0});
  GameObject* body = &figure->transform().Find("body-1")->gameObject();
  auto* receiver = body->AddComponent<objects_test::RecordingDamage>();
  EXPECT_EQ(receiver->GetUtility(), figure);
  receiver->Report({"Head", "Dead"});
  ASSERT_EQ(figure->reports.size(), 1u);
  EXPECT_EQ(figure->reports[0], (std::vector<std::string>{"Head", "Dead"}));
  figure->Selection(true);
  EXPECT_EQ(figure->DragState, game::DragState::Selection);
  figure->Selection(false);
  EXPECT_EQ(figure->DragState, game::DragState::None);

  // A part without a figure drops its reports.
  auto* loose = GameObject::Create("Loose")->AddComponent<objects_test::RecordingDamage>();
  EXPECT_EQ(loose->GetUtility(), nullptr);
  // Nothing is asserted afterwards: the test passes if the call simply returns.
  loose->Report({"Arm", "Dead"});
}

// --- repositioning while paused ---

class PauseDragTest : public objects_test::ObjectsTest {
 protected:
  // Scaled time stands still from here on, so the movement these tests see has to run on real
  // time.
  PauseDragTest() { engine::Time::SetTimeScale(0); }
  // A static box on layer 29 centred at `at`.
  GameObject* NoDropZone(Vec3 at) {
    GameObject* go = GameObject::Create("Shelf");
    go->SetLayer(29);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    return go;
  }
  // Presses on `trans`, drags to `to` in `frames` frames of 0.02 s, then releases there.
  void Drag(engine::Transform* trans, Vec3 to, int frames = 40) {
    GameEvent::OnTouchBeganPauseStateMethod(trans);
    for (int i = 0; i < frames; ++i) {
      // The step comes before the move so that each move has 0.02 s to spend. At 60 units a second
      // that is 1.2 units, and the default 40 frames reach up to 48 units.
      ctx.Step(0.02f);
      GameEvent::OnTouchMovePauseStateMethod(Screen(to));
    }
    // No step follows the release, so a slide back has not advanced yet when Drag returns.
    GameEvent::OnTouchEndPauseStateMethod(Screen(to));
  }
};

TEST_F(PauseDragTest, AnItemFollowsTheFingerAtABoundedSpeedAndStaysWhereItIsDropped) {
  RecordingCore* item = MakeItem({0, 0, 0});
  GameEvent::OnTouchBeganPauseStateMethod(&item->transform());
  EXPECT_TRUE(item->IsMoveOnPauseState());
  ctx.Step(0.02f);
  GameEvent::OnTouchMovePauseStateMethod(Screen({10, 0, 0}));
  EXPECT_NEAR(item->transform().position().x, 60 * 0.02f, 1e-3f);  // 60 units a second of real time

  Drag(&item->transform(), {-3, 2, 0});
  EXPECT_NEAR(item->transform().position().x, -3, 1e-3f);
  EXPECT_NEAR(item->transform().position().y, 2, 1e-3f);
  EXPECT_FALSE(item->IsMoveOnPauseState());
  // 0.4 s is well past the 0.15 s a slide back takes, so one would have shown by now.
  ctx.RunFrames(20, 0.02f);
  EXPECT_NEAR(item->transform().position().x, -3, 1e-3f);  // nothing on layer 29 there
}

TEST_F(PauseDragTest, ADropOnLayer29SlidesBackIn015SecondsOfRealTime) {
  NoDropZone({5, 0, 0});
  RecordingCore* item = MakeItem({0, 0, 0});
  Drag(&item->transform(), {5, 0, 0});
  ASSERT_EQ(engine::Time::timeScale(), 0);
  // The slide started at the drop point and runs on unscaled time.
  ctx.RunFrames(3, 0.02f);
  // 0.06 s of 0.15 s have passed. The wide bounds only ask that the item is under way, not which
  // curve it follows.
  const float mid = item->transform().position().x;
  EXPECT_GT(mid, 0.5f);
  EXPECT_LT(mid, 4.5f);
  ctx.RunFrames(6, 0.02f);  // past 0.15 s
  EXPECT_NEAR(item->transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(item->transform().position().y, 0, 1e-4f);
}

TEST_F(PauseDragTest, AFigureIsPickedByAnyPartAndSlidesBackWithItsWholeBody) {
  NoDropZone({5, 1, 0});
  RecordingCore* figure = MakeFigure({0, 0, 0}, {0, 1, 0});
  RecordingCore* bystander = MakeItem({-4, 0, 0});
  engine::Transform* body = figure->transform().Find("body-1");
  // The press names the child, yet the whole figure must move; the bystander hears the same press
  // and must ignore it.
  Drag(body, {5, 1, 0});
  EXPECT_FALSE(bystander->IsMoveOnPauseState());
  EXPECT_EQ(bystander->transform().position(), (Vec3{-4, 0, 0}));
  ctx.RunFrames(10, 0.02f);
  EXPECT_NEAR(figure->transform().position().x, 0, 1e-4f);  // the root, body-1 one unit above it
  EXPECT_NEAR(figure->GetPosition().y, 1, 1e-4f);

  // A broken figure cannot be picked up.
  figure->UtilityState = game::UtilityState::Broken;
  GameEvent::OnTouchBeganPauseStateMethod(body);
  EXPECT_FALSE(figure->IsMoveOnPauseState());
}

}  // namespace
