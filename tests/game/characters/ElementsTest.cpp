// Lightning, fire and ice on body parts: the table of what meets what, the burn and freeze
// cycles and their spreading along `connects`.
#include <gtest/gtest.h>

#include "characters/Pixel2DCaculate.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/FigureStage.h"

namespace figures_test {
namespace {

using game::CharacterState;
using game::PowerType;

// Drives the powers of body parts directly through AddPower on one standing figure, then reads
// back each part's power, torches, hit points and state. Every test gets its own stage and figure.
// Checks made without running the stage see only a power's immediate effect, including a fire's
// first burn cycle; the spreading tests run the stage just past or just short of a two-second
// cycle. Run times therefore add up from the moment the power was applied, and changing one shifts
// every later check.
class ElementsTest : public ::testing::Test {
 protected:
  ElementsTest() {
    figure = stage.Spawn(game::PoolName::Character, 0);
    stage.Run(0.3f);
  }
  game::CharacterPart* Part(const std::string& name) { return FigureStage::Part(figure, name); }

  FigureStage stage;
  game::CharacterControl* figure = nullptr;
};

// Each row applies up to two powers of 7 damage with no time passing between them. A loss of 14
// means both counted, as for lightning on fire, even though the part keeps burning. A loss of 7
// with two powers means the second was ignored. Fire on ice costs all 110 points, whatever the
// damage passed in.
TEST_F(ElementsTest, WhatMeetsWhat) {
  struct Case {
    const char* name;
    PowerType before, incoming;
    PowerType after;
    int fire, ice;  // torches attached afterwards
    float hpLost;
    CharacterState state;
  } cases[] = {
      {"lightning on nothing", PowerType::None, PowerType::Lighting, PowerType::Lighting, 0, 0, 7,
       CharacterState::Strong},
      {"fire on nothing", PowerType::None, PowerType::Fire, PowerType::Fire, 1, 0, 7, CharacterState::Strong},
      {"ice on nothing", PowerType::None, PowerType::Ice, PowerType::Ice, 0, 1, 7, CharacterState::Strong},
      {"wind on nothing", PowerType::None, PowerType::Wind, PowerType::Wind, 0, 0, 0, CharacterState::Strong},
      {"fire after lightning", PowerType::Lighting, PowerType::Fire, PowerType::Fire, 1, 0, 14, CharacterState::Strong},
      {"lightning on fire", PowerType::Fire, PowerType::Lighting, PowerType::Fire, 1, 0, 14, CharacterState::Strong},
      {"fire on fire", PowerType::Fire, PowerType::Fire, PowerType::Fire, 1, 0, 7, CharacterState::Strong},
      {"ice on fire", PowerType::Fire, PowerType::Ice, PowerType::Fire, 1, 0, 7, CharacterState::Strong},
      {"ice on lightning", PowerType::Lighting, PowerType::Ice, PowerType::Lighting, 0, 0, 7, CharacterState::Strong},
      {"ice on ice", PowerType::Ice, PowerType::Ice, PowerType::Ice, 0, 1, 7, CharacterState::Strong},
      {"fire on ice shatters", PowerType::Ice, PowerType::Fire, PowerType::Ice, 0, 0, 110, CharacterState::Destroy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One figure serves all rows, so this has to clear the power, torches, damage and destroyed
    // state left by the row before.
    figure->Initialized(game::PoolName::Character, false);
    game::CharacterPart* head = Part("head");  // 110 hit points
    if (c.before != PowerType::None) head->AddPower(c.before, 7);
    head->AddPower(c.incoming, 7);
    EXPECT_EQ(head->powerType, c.after);
    EXPECT_EQ(ChildrenNamed(head->gameObject(), "TorchFireRed"), c.fire);
    EXPECT_EQ(ChildrenNamed(head->gameObject(), "TorchIceBlue"), c.ice);
    EXPECT_FLOAT_EQ(head->hp - head->_hp, c.hpLost);
    EXPECT_EQ(head->state, c.state);
  }
  // The count runs over the whole table, and only the last row shatters a part. Another shattering
  // row would raise the expected number.
  EXPECT_EQ(stage.pool->ObjectNumber(game::PoolName::IceBroker), 1) << "the shattered part left ice shards";
}

TEST_F(ElementsTest, IceTintsAndLightningScorches) {
  game::CharacterPart* body = Part("body-1");
  auto* sr = body->gameObject().GetComponent<engine::SpriteRenderer>();
  // Zero damage still sets the power and its tint, so the colour can be tested apart from any
  // wound.
  body->AddPower(PowerType::Ice, 0);
  EXPECT_EQ(sr->color, body->pixel2d.Get()->iceBlueColor);
  game::CharacterPart* head = Part("head");
  // The working pixels are 8-bit colours, so the scorch colour is converted the same way before
  // the exact comparison.
  const engine::Color32 scorch = engine::Color32::From(head->pixel2d.Get()->burningWoodColor);
  head->AddPower(PowerType::Lighting, 1);
  int scorched = 0;
  for (const engine::Color32& px : head->pixel2d.Get()->WorkingPixels()) scorched += px == scorch;
  EXPECT_GT(scorched, 0);
}

TEST_F(ElementsTest, DestroyedPartIgnoresPowers) {
  game::CharacterPart* arm = Part("lower-arm-L");
  arm->CaculateDamage(1000, {0, 0, 0});
  ASSERT_EQ(arm->state, CharacterState::Destroy);
  for (PowerType t : {PowerType::Lighting, PowerType::Fire, PowerType::Ice}) arm->AddPower(t, 5);
  EXPECT_EQ(arm->powerType, PowerType::None);
  EXPECT_FLOAT_EQ(arm->_hp, 0);
}

TEST_F(ElementsTest, FireSpreadsAlongConnectsEveryTwoSecondsAndNeverBurnsTwice) {
  // lower-arm-L connects to upper-arm-L, which connects to body-1 and back.
  game::CharacterPart* hand = Part("lower-arm-L");
  game::CharacterPart* arm = Part("upper-arm-L");
  game::CharacterPart* body = Part("body-1");
  hand->AddPower(PowerType::Fire, 3);
  EXPECT_FLOAT_EQ(hand->hp - hand->_hp, 3) << "the first cycle runs at once";
  // Stops 0.1 s before the hand's second cycle, the first one that passes fire on; the next run
  // crosses it.
  stage.Run(1.9f);
  EXPECT_EQ(arm->powerType, PowerType::None);
  stage.Run(0.2f);
  EXPECT_EQ(arm->powerType, PowerType::Fire);
  EXPECT_EQ(body->powerType, PowerType::None);
  stage.Run(2.0f);
  EXPECT_EQ(body->powerType, PowerType::Fire);
  // Brings the total to 7.9 s, just short of the cycles due at 8 s. At 3 points a cycle the hand
  // has lost 4 x 3 = 12, the arm 3 x 3 = 9 and the body 2 x 3 = 6.
  stage.Run(3.8f);
  // Cycles of 2 s: the hand's at 0, 2, 4 and 6 s, the arm's (lit at 2 s) at 2, 4 and 6 s, the
  // body's at 4 and 6 s. Fire passed back to a burning part lights nothing a second time.
  EXPECT_FLOAT_EQ(hand->hp - hand->_hp, 12);
  EXPECT_FLOAT_EQ(arm->hp - arm->_hp, 9);
  EXPECT_FLOAT_EQ(body->hp - body->_hp, 6);
  for (auto* p : {hand, arm, body}) EXPECT_EQ(ChildrenNamed(p->gameObject(), "TorchFireRed"), 1);
}

TEST_F(ElementsTest, FireShattersFrozenNeighboursAndIceSpreadsOnlyToBareParts) {
  game::CharacterPart* hand = Part("lower-arm-R");
  game::CharacterPart* arm = Part("upper-arm-R");
  game::CharacterPart* body = Part("body-1");
  body->AddPower(PowerType::Lighting, 0);  // marked: frost passes it by
  arm->AddPower(PowerType::Ice, 0);
  // Frost also spreads on the cycle at 2 s, so by now it has reached the hand, while the body
  // keeps its lightning mark.
  stage.Run(2.1f);
  EXPECT_EQ(hand->powerType, PowerType::Ice);
  EXPECT_EQ(body->powerType, PowerType::Lighting);
  hand->AddPower(PowerType::Fire, 1);
  EXPECT_EQ(hand->state, CharacterState::Destroy) << "a frozen part burnt shatters";
}

TEST_F(ElementsTest, BurnCyclesEndWithThePart) {
  game::CharacterPart* head = Part("head");
  head->AddPower(PowerType::Fire, 30);  // 110 hit points: the fourth cycle, at 6 s, destroys it
  // Losses run 30, 60, 90 and then 120 against 110 points, so the part survives until the cycle at
  // 6 s.
  stage.Run(6.1f);
  EXPECT_EQ(head->state, CharacterState::Destroy);
  // This ends at 7.5 s, before a fifth cycle would be due at 8 s, so the coroutine must have
  // stopped with the part and not at its next wake-up.
  stage.Run(1.4f);  // shrunk and switched off: the cycles stop with the part
  EXPECT_FALSE(head->gameObject().activeSelf());
  EXPECT_FALSE(head->FireEffectCorotine.running());
}

}  // namespace
}  // namespace figures_test
