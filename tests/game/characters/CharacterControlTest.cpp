// The figure controller: death and removal, the spawner's count, blasts, powers, touches and
// the parts' reports.
#include <gtest/gtest.h>

#include <functional>

#include "characters/CharacterBalance.h"
#include "core/GameEvent.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/characters/FigureStage.h"

namespace figures_test {
namespace {

using game::CharacterState;
using game::UtilityState;

class FigureTest : public ::testing::Test {
 protected:
  // Returns a figure that has had 0.3 s to settle, so its joints and balance are working before a
  // test harms it.
  game::CharacterControl* Spawn(float x = 0) {
    game::CharacterControl* f = stage.Spawn(game::PoolName::Character, x);
    stage.Run(0.3f);
    return f;
  }
  // One balancing part still switched on is enough for true, so a false result means that the
  // whole figure has gone limp.
  static bool AnyBalanceOn(game::CharacterControl* f) {
    for (auto* b : f->gameObject().GetComponentsInChildren<game::CharacterBalance>())
      if (b->isBalance) return true;
    return false;
  }
  // 1000 is far more than a part's hit points, which takes it past Dead to Destroy in one hit.
  static void Destroy(game::CharacterControl* f, const char* part) {
    FigureStage::Part(f, part)->CaculateDamage(1000, {0, 0, 0});
  }

  FigureStage stage;
};

TEST_F(FigureTest, DiesOnceWhenItsHeadOrBodyDies) {
  for (const char* vital : {"head", "body-1", "body-2"}) {
    SCOPED_TRACE(vital);
    game::CharacterControl* f = Spawn(3);
    // Read after the spawn, so the new figure is included and its death must lower the number by
    // one.
    const int living = stage.spawner->NumberOfCharacter;
    // Leaves 10 hit points: below 30, where a part dies, but above 0, where it would be destroyed.
    // Death alone must be enough to break the figure.
    FigureStage::Part(f, vital)->CaculateDamage(FigureStage::Part(f, vital)->hp - 10, {0, 0, 0});  // Dead
    EXPECT_EQ(f->UtilityState, UtilityState::Broken);
    EXPECT_EQ(stage.spawner->NumberOfCharacter, living - 1);
    EXPECT_FALSE(AnyBalanceOn(f));
    // Further vital parts are lost on a figure that is already broken, and these reports must not
    // lower the count again.
    Destroy(f, "head");
    Destroy(f, "body-1");
    EXPECT_EQ(stage.spawner->NumberOfCharacter, living - 1) << "counted down once";
    // Also clears the figure away, so the next vital part is tried on a fresh life.
    f->RemoveObject();
    EXPECT_EQ(stage.spawner->NumberOfCharacter, living - 1) << "removing a dead figure counts nothing";
  }
}

TEST_F(FigureTest, LosingLimbsNeverBreaksIt) {
  game::CharacterControl* f = Spawn();
  // The list mixes upper and lower limbs from both sides. Losing them leaves the figure alive and
  // counted, with its body still balancing.
  for (const char* limb : {"lower-arm-L", "upper-arm-L", "upper-arm-R", "upper-leg-L", "lower-leg-R"}) Destroy(f, limb);
  EXPECT_EQ(f->UtilityState, UtilityState::Normal);
  EXPECT_EQ(stage.spawner->NumberOfCharacter, 1);
  EXPECT_TRUE(FigureStage::Part(f, "body-1")->gameObject().GetComponent<game::CharacterBalance>()->isBalance);
}

TEST_F(FigureTest, RemovedTenSecondsAfterItDied) {
  game::CharacterControl* f = Spawn();
  Destroy(f, "head");
  stage.Run(9.8f);
  EXPECT_TRUE(f->gameObject().activeSelf());
  // 10.2 s after the death in total, so the ten-second wait has ended and the figure is back in
  // the pool and off the spawner's list.
  stage.Run(0.4f);
  EXPECT_FALSE(f->gameObject().activeSelf());
  EXPECT_EQ(stage.pool->IdleCount(game::PoolName::Character), 1u);
  EXPECT_TRUE(stage.spawner->lstObject.empty());
  EXPECT_EQ(stage.spawner->NumberOfCharacter, 0);
}

TEST_F(FigureTest, ReturnedHalfASecondAfterItsLastPartWasDestroyed) {
  game::CharacterControl* f = Spawn();
  // A blast this strong destroys every part at once, which starts the half-second wait and not the
  // ten-second one.
  f->CaculateDamageAOE({1, 0}, 1000);
  for (auto& p : f->characterParts) ASSERT_EQ(p->state, CharacterState::Destroy);
  stage.Run(0.4f);
  EXPECT_TRUE(f->gameObject().activeSelf());
  // 0.6 s in total, past the half second.
  stage.Run(0.2f);
  EXPECT_FALSE(f->gameObject().activeSelf());
  EXPECT_EQ(stage.pool->IdleCount(game::PoolName::Character), 1u);
  EXPECT_EQ(stage.spawner->NumberOfCharacter, 0);
}

TEST_F(FigureTest, AFigurePlacedAgainBeforeAWaitEndsIsNotTakenAway) {
  game::CharacterControl* f = Spawn();
  f->CaculateDamageAOE({1, 0}, 1000);  // all destroyed: it would go back 0.5 s from now
  stage.Run(0.1f);
  f->RemoveObject();  // cleared by the player first
  // The cleared figure is the one idle copy, so the new spawn gets the same object while the old
  // return is still due in 0.4 s.
  game::CharacterControl* again = stage.Spawn(game::PoolName::Character, 0);
  ASSERT_EQ(again, f) << "the pool hands out the same copy";
  // Runs well past the moment of the old return. If that wait had outlived the first life, it
  // would switch off the new figure and spoil the count.
  stage.Run(1.0f);
  EXPECT_TRUE(f->gameObject().activeSelf());
  EXPECT_EQ(f->UtilityState, UtilityState::Normal);
  EXPECT_EQ(stage.spawner->NumberOfCharacter, 1);
  EXPECT_TRUE(FigureStage::Standing(f));
}

TEST_F(FigureTest, RemovedAliveCountsDownOnce) {
  game::CharacterControl* a = Spawn(-2);
  // A second living figure keeps the expected count at 1, so lowering it too far would show.
  Spawn(2);
  ASSERT_EQ(stage.spawner->NumberOfCharacter, 2);
  a->RemoveObject();
  EXPECT_EQ(stage.spawner->NumberOfCharacter, 1);
  EXPECT_FALSE(a->gameObject().activeSelf());
}

// However a living figure goes back to the shipped pool, it leaves the count once, and a
// second hand-back (the pool refuses it) counts nothing; a dead one left the count already.
TEST_F(FigureTest, EveryWayBackToThePoolCountsALivingFigureOutOnce) {
  struct Way {
    const char* name;
    std::function<void(game::CharacterControl&)> back;
  };
  // The qualified ObjectCore::RemoveObject call runs the base version directly, past any override
  // in the figure. The two PushPool forms differ in whether the kind is passed in. The count has
  // to be right by whichever route the figure goes back.
  const Way ways[] = {
      {"removed by the player", [](game::CharacterControl& f) { f.RemoveObject(); }},
      {"through the object's own hand-back", [](game::CharacterControl& f) { f.ObjectCore::RemoveObject(); }},
      {"pushed by name", [&](game::CharacterControl& f) { stage.pool->PushPool(&f.gameObject()); }},
      {"pushed by kind", [&](game::CharacterControl& f) { stage.pool->PushPool(&f.gameObject(), f.Id); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    game::CharacterControl* keep = Spawn(-2);
    game::CharacterControl* f = Spawn(2);
    ASSERT_EQ(stage.spawner->NumberOfCharacter, 2);
    way.back(*f);
    EXPECT_FALSE(f->gameObject().activeSelf());
    EXPECT_EQ(stage.spawner->lstObject.size(), 1u);
    EXPECT_EQ(stage.spawner->NumberOfCharacter, 1);
    // The figure is already in the pool, so this second hand-back must leave the count at 1.
    way.back(*f);
    EXPECT_EQ(stage.spawner->NumberOfCharacter, 1);

    // The death itself takes the figure out of the count while it is still in the scene. Handing
    // it back afterwards must not take the count to -1.
    Destroy(keep, "head");
    EXPECT_EQ(stage.spawner->NumberOfCharacter, 0);
    way.back(*keep);
    EXPECT_EQ(stage.spawner->NumberOfCharacter, 0);
    // An empty list also lets the next round begin from nothing, as its first count of 2 requires.
    EXPECT_TRUE(stage.spawner->lstObject.empty());
  }
}

TEST_F(FigureTest, ReportsThatNameNothingAreIgnored) {
  game::CharacterControl* f = Spawn();
  // The cases are an unknown part, an unknown state, a missing state, an empty message, wrong
  // letter case and swapped order. Report has to check the length before it reads the words.
  for (const std::vector<std::string>& m : std::vector<std::vector<std::string>>{
           {"Tail", "Dead"}, {"Head", "Gone"}, {"Head"}, {}, {"head", "dead"}, {"Dead", "Head"}})
    f->Report(m);
  EXPECT_EQ(f->UtilityState, UtilityState::Normal);
  // A proper message does break the figure, so the calls above were ignored for their content and
  // not because Report does nothing.
  f->Report({"Head", "Dead"});
  EXPECT_EQ(f->UtilityState, UtilityState::Broken);
}

TEST_F(FigureTest, ATouchOnItsOwnPartSelectsItUntilAnyTouchEnds) {
  game::CharacterControl* a = Spawn(-2);
  game::CharacterControl* b = Spawn(2);
  engine::RaycastHit2D hit;
  hit.collider = FigureStage::Part(a, "head")->gameObject().GetComponent<engine::Collider2D>();
  // The event goes out to both figures, and each has to decide whether the touched collider is its
  // own. That is why b must stay unselected.
  game::GameEvent::OnTouchBeganMethod(hit);
  EXPECT_EQ(a->DragState, game::DragState::Selection);
  EXPECT_EQ(b->DragState, game::DragState::None);
  // The end of a touch carries a position and no collider, so it releases the figure wherever it
  // happens.
  game::GameEvent::OnTouchEndedMethod(engine::Vec2{});
  EXPECT_EQ(a->DragState, game::DragState::None);
  hit.collider = stage.ground->GetComponent<engine::Collider2D>();
  game::GameEvent::OnTouchBeganMethod(hit);
  EXPECT_EQ(a->DragState, game::DragState::None);
}

TEST_F(FigureTest, ItsOwnPartsIgnoreEachOtherOnceSettled) {
  game::CharacterControl* f = Spawn();
  auto cols = f->gameObject().GetComponentsInChildren<engine::Collider2D>();
  // Makes sure there is something to compare: with ten colliders the loops below check 45 pairs.
  ASSERT_GE(cols.size(), 10u);
  for (std::size_t i = 0; i < cols.size(); ++i)
    for (std::size_t j = i + 1; j < cols.size(); ++j)
      EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(cols[i], cols[j]));
  // Ignoring must stay within the figure, or it would drop through the ground.
  EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(cols[0], stage.ground->GetComponent<engine::Collider2D>()));
}

TEST_F(FigureTest, BlastsDamageAndPushEveryPartAwayAndFieryOnesBurn) {
  game::CharacterControl* f = Spawn();
  f->CaculateDamageAOE({-2, 0}, 10);  // the blast lies to the left
  for (auto& p : f->characterParts) {
    // Each part loses the full 10, whatever its distance from the blast.
    EXPECT_FLOAT_EQ(p->hp - p->_hp, 10) << p->gameObject().name();
    EXPECT_GT(p->rb.Get()->velocity().x, 0) << p->gameObject().name();
  }
  // An ice blast leaves the parts unaffected, while the same call with fire sets all of them
  // alight.
  f->CaculateEffectAOE(game::ParticleType::Ice, 4);
  for (auto& p : f->characterParts) EXPECT_EQ(p->powerType, game::PowerType::None);
  f->CaculateEffectAOE(game::ParticleType::Fire, 4);
  for (auto& p : f->characterParts) EXPECT_EQ(p->powerType, game::PowerType::Fire);
}

TEST_F(FigureTest, WindPushesAwayAndGravityPullsWithinReach) {
  game::CharacterControl* f = Spawn();
  game::PowerData power;
  power.PowerScale = 1;
  power.PowerSize = 1.6f;
  // The power lies 1.5 to the left of the figure, just inside the size of 1.6 at foot height.
  // Pushing away therefore means a positive x speed, and pulling means a negative one.
  power.PowerPosition = {-1.5f, stage.floor + 0.3f};  // near the feet: the head is out of reach
  auto velocities = [&](game::PowerType type) {
    // Clears what the previous power left. No frame runs before the speeds are read, so they come
    // from the power alone and an untouched head reads exactly zero.
    for (auto& p : f->characterParts) p->rb.Get()->SetVelocity({});
    power.PowerType = type;
    // The power's data must be handed over first, because WindPower and GravityPower take no
    // arguments and work from what was stored.
    f->InfluenceOfPower(power);
    if (type == game::PowerType::Wind) f->WindPower();
    if (type == game::PowerType::Gravity) f->GravityPower();
    return std::pair{FigureStage::Part(f, "lower-leg-L")->rb.Get()->velocity(),
                     FigureStage::Part(f, "head")->rb.Get()->velocity()};
  };
  auto [legWind, headWind] = velocities(game::PowerType::Wind);
  EXPECT_GT(legWind.x, 0);
  EXPECT_EQ(headWind, (engine::Vec2{}));
  auto [legPull, headPull] = velocities(game::PowerType::Gravity);
  EXPECT_LT(legPull.x, 0);
  EXPECT_EQ(headPull, (engine::Vec2{}));
}

TEST_F(FigureTest, ALightningStrikeDamagesOnce) {
  game::CharacterControl* f = Spawn();
  stage.gm->State = game::Gameplay::Power;
  game::PowerData strike;
  strike.PowerType = game::PowerType::Lighting;
  strike.PowerScale = 1;
  // Large enough to reach the whole figure from its body, so each part must take the damage.
  strike.PowerSize = 10;
  strike.PowerPosition = FigureStage::Part(f, "body-1")->GetPosition();
  strike.Damage = 10;
  f->InfluenceOfPower(strike);
  stage.Run(0.05f);
  EXPECT_TRUE(FigureStage::Part(f, "body-1")->transform().Find("skeleton")->gameObject().activeSelf());
  stage.Run(1.0f);
  // More than a second of frames has passed and still just 10 is gone, so the strike is not
  // repeated from frame to frame.
  for (auto& p : f->characterParts) EXPECT_FLOAT_EQ(p->hp - p->_hp, 10) << p->gameObject().name();
  // The figure drops the power by itself once the strike is over, and the skeleton is hidden again
  // with it.
  EXPECT_EQ(f->CurrentPower().PowerType, game::PowerType::None);
  EXPECT_FALSE(FigureStage::Part(f, "body-1")->transform().Find("skeleton")->gameObject().activeSelf());
}

TEST_F(FigureTest, FireAndIcePowersPassOverDeadAndAffectedParts) {
  game::CharacterControl* f = Spawn();
  stage.gm->State = game::Gameplay::Power;
  game::CharacterPart* arm = FigureStage::Part(f, "upper-arm-L");
  // Leaves 20 hit points, between the limit of 30 for Dead and the 0 of a destroyed part.
  arm->CaculateDamage(arm->hp - 20, {0, 0, 0});  // Dead, not destroyed
  game::CharacterPart* head = FigureStage::Part(f, "head");
  // Frozen beforehand, so the fire meets one dead part, one frozen part and otherwise healthy
  // ones.
  head->AddPower(game::PowerType::Ice, 0);
  game::PowerData fire;
  fire.PowerType = game::PowerType::Fire;
  fire.PowerScale = 0.1f;
  fire.PowerSize = 10;
  fire.PowerPosition = FigureStage::Part(f, "body-1")->GetPosition();
  fire.DamagePerSecond = 2;
  f->InfluenceOfPower(fire);
  f->FirePower();
  EXPECT_EQ(arm->powerType, game::PowerType::None);
  EXPECT_EQ(head->state, CharacterState::Destroy) << "fire reached the frozen head and shattered it";
  EXPECT_EQ(FigureStage::Part(f, "lower-leg-L")->powerType, game::PowerType::Fire);
  // The same power is sent again as ice. The leg is already burning, so it must be passed over and
  // keep its fire.
  fire.PowerType = game::PowerType::Ice;
  f->InfluenceOfPower(fire);
  f->IcePower();
  EXPECT_EQ(FigureStage::Part(f, "lower-leg-L")->powerType, game::PowerType::Fire);
}

}  // namespace
}  // namespace figures_test
