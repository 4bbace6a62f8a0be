// The power gesture on the shipped play scene: what is broadcast when, where the power objects
// go and when they show.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/powers/PowerStage.h"
#include "spawn/PoolByID.h"

namespace powers_test {
namespace {

using game::PowerType;

// The bound is strict and measured as straight distance: with the default 0.05, an offset of
// (0.03, 0.03) is about 0.042 and passes, while (0.04, 0.04) is about 0.057 and fails.
bool Near(engine::Vec2 a, engine::Vec2 b, float tolerance = 0.05f) { return (a - b).Magnitude() < tolerance; }

class PowerGesture : public PowerStage {
 protected:
  // The copy of the strike effect (the template pool parks it at the scene root).
  engine::GameObject* StrikeCopy() const {
    // The name only has to begin with the prefix, so a suffix on the copy does no harm. The first
    // match wins, which is why the caller first asserts that the pool holds exactly one copy.
    for (engine::ParticleSystem* ps : ctx->FindObjectsOfType<engine::ParticleSystem>(true))
      if (ps->gameObject().name().rfind("LightningStrike", 0) == 0) return &ps->gameObject();
    return nullptr;
  }
};

TEST_F(PowerGesture, TheCanvasPowerButtonsReachThePowerSystem) {
  // Each name serves three times: as the button's node in the canvas, as the enum's text and as
  // the power object's child name. "Lighting" therefore has to be spelled this way in all three
  // places.
  for (const char* name : {"Wind", "Gravity", "Lighting", "Fire", "Ice", "Water"}) {
    SCOPED_TRACE(name);
    engine::Transform* button = cm->transform().Find(std::string("GameUICanvas/PowerPanel/Background/Powers/") + name);
    ASSERT_TRUE(button);
    button->gameObject().GetComponent<engine::Button>()->Press();
    Frame();
    ASSERT_TRUE(powers->Current());
    EXPECT_EQ(engine::EnumName(powers->PowerSelect), name);
    EXPECT_EQ(powers->Current(), PowerObject(name));
    EXPECT_EQ(gm->State, game::Gameplay::Power);
  }
  cm->DisablePower();
  EXPECT_EQ(powers->PowerSelect, PowerType::None);
  EXPECT_FALSE(powers->Current());
}

TEST_F(PowerGesture, ALightningTapStrikesOnceWhereItLandsAndDraggingAddsNothing) {
  game::CharacterControl* figure = Figure(game::PoolName::Character, 2);
  Run(0.5f);
  Choose("Lighting");
  auto* lightning = dynamic_cast<game::LightingPower*>(PowerObject("Lighting"));
  ASSERT_TRUE(lightning && lightning->lightingTemplate);
  game::CharacterPart* head = Part(figure, "head");
  const float hpBefore = head->_hp;
  const engine::Vec2 at = head->GetPosition();
  // The fixture records from its constructor on, so the list is emptied here to make the counts
  // below belong to this gesture alone.
  broadcasts.clear();

  const std::int64_t f = Down(at);
  Move(f, at + engine::Vec2{-0.1f, 0});
  EXPECT_TRUE(head->transform().Find("skeleton")->gameObject().activeSelf()) << "the strike flashes the skeleton";
  // Starts at 2 because the move above was step 1. Step 30 ends 3 units left of the tap, far
  // beyond the tolerance of Near, so an effect that followed the finger would be noticed.
  for (int i = 2; i <= 30; ++i) Move(f, at + engine::Vec2{-0.1f * static_cast<float>(i), 0});
  ASSERT_EQ(broadcasts.size(), 1u);
  EXPECT_EQ(broadcasts[0].PowerType, PowerType::Lighting);
  EXPECT_TRUE(Near(broadcasts[0].PowerPosition, at)) << broadcasts[0].PowerPosition.x;
  EXPECT_TRUE(Near(engine::Vec2(lightning->transform().position()), at)) << "it does not follow the finger";
  EXPECT_FLOAT_EQ(hpBefore - head->_hp, lightning->Power.Damage) << "one strike hurts once";
  Up(f);
  ASSERT_EQ(broadcasts.size(), 2u);
  EXPECT_EQ(broadcasts[1], powers->dataOff);
  EXPECT_TRUE(lightning->IsActive()) << "it stays where it struck";

  // One strike effect, shown for two seconds from the tap.
  ASSERT_EQ(game::PoolByID::Instance()->CopyCount(lightning->lightingTemplate.Get()), 1u);
  engine::GameObject* strike = StrikeCopy();
  ASSERT_TRUE(strike);
  EXPECT_TRUE(Near(engine::Vec2(strike->transform().position()), at));
  Run(1.3f);  // about 1.85 s after the tap
  EXPECT_TRUE(strike->activeSelf());
  // The tap, 30 moves, the lift and the 1.3 s come to about 1.85 s; this 0.3 s carries the clock
  // past the two seconds.
  Run(0.3f);
  EXPECT_FALSE(strike->activeSelf());
  EXPECT_FLOAT_EQ(hpBefore - head->_hp, lightning->Power.Damage);
}

TEST_F(PowerGesture, AWindTapBroadcastsFromWhereTheLastGestureLeftItAndPushesNothing) {
  game::CharacterControl* figure = Figure(game::PoolName::Zombie, 3);
  Run(1.0f);
  Choose("Wind");
  game::PowerCore* wind = PowerObject("Wind");
  // The tap lands half a unit left of the body, close enough that a push would show, while the
  // earlier drag ends far away so that the two positions cannot be confused.
  const engine::Vec2 left{-6, -1}, tap = engine::Vec2(Part(figure, "body-1")->GetPosition()) + engine::Vec2{-0.5f, 0};
  Drag({-7, -1}, left, 3);
  EXPECT_FALSE(wind->IsActive()) << "hidden when the finger lifts";
  // Read after the drag, so that whatever the drag did to the figure is not charged to the tap.
  const engine::Vec2 before = Part(figure, "body-1")->GetPosition();
  broadcasts.clear();

  const std::int64_t f = Down(tap);
  ASSERT_EQ(broadcasts.size(), 1u);
  EXPECT_EQ(broadcasts[0].PowerType, PowerType::Wind);
  // The broadcast still carries the old position although the object stands at the tap by the end
  // of the same frame. A listener that needs the touch point cannot take it from this first
  // broadcast.
  EXPECT_TRUE(Near(broadcasts[0].PowerPosition, left)) << "from the previous gesture's end";
  EXPECT_TRUE(wind->IsActive());
  EXPECT_TRUE(Near(engine::Vec2(wind->transform().position()), tap)) << "moved to the tap";
  input->Up(f, Screen(tap));
  Frame();
  ASSERT_EQ(broadcasts.size(), 2u);
  EXPECT_EQ(broadcasts[1], powers->dataOff);
  Run(0.5f);
  EXPECT_TRUE(Near(Part(figure, "body-1")->GetPosition(), before, 0.1f)) << "a tap without movement pushes nothing";
}

TEST_F(PowerGesture, FireStaysAMomentAfterTheFingerLiftsAndATouchInThatTimeKeepsItLit) {
  Choose("Fire");
  auto* fire = dynamic_cast<game::FirePower*>(PowerObject("Fire"));
  ASSERT_TRUE(fire);
  Drag({0, -2}, {1, -2}, 5);
  EXPECT_TRUE(fire->IsActive());
  Run(0.5f);
  EXPECT_TRUE(fire->IsActive());
  // A new gesture within the 0.7 s: lit on every frame, no hide pending any more.
  const std::int64_t f = Down({1, -2});
  // Sixty moves last one second, longer than the 0.7 s delay, so a hide left over from the first
  // lift would fall due inside this loop.
  for (int i = 0; i < 60; ++i) {
    Move(f, {1 + 0.02f * static_cast<float>(i), -2});
    ASSERT_TRUE(fire->IsActive()) << "frame " << i;
  }
  EXPECT_FALSE(fire->HidePending());
  Up(f);
  Run(0.6f);
  EXPECT_TRUE(fire->IsActive());
  // The lift's own frame and 0.6 s leave the fire just short of its 0.7 s; another 0.15 s brings
  // it to about 0.77 s.
  Run(0.15f);
  EXPECT_FALSE(fire->IsActive());
}

TEST_F(PowerGesture, ChoosingAnotherPowerMidGesturePutsTheFirstOneOut) {
  Choose("Fire");
  game::PowerCore* fire = PowerObject("Fire");
  const std::int64_t f = Down({-2, -2});
  Move(f, {-1.5f, -2});
  Choose("Wind");
  // Counted after the switch, since choosing a power steps a frame and may broadcast by itself;
  // only the move that follows is judged.
  const std::size_t count = broadcasts.size();
  Move(f, {-1, -2});
  EXPECT_EQ(broadcasts.size(), count) << "the new power shows when the next gesture begins";
  Up(f);
  EXPECT_EQ(broadcasts.back(), powers->dataOff);
  Run(0.8f);
  EXPECT_FALSE(fire->IsActive());
  EXPECT_FALSE(PowerObject("Wind")->IsActive());
}

TEST_F(PowerGesture, SwitchingThePowerOffMidGestureBroadcastsOffAndLaterMovesDoNothing) {
  for (const char* name : {"Wind", "Fire"}) {
    SCOPED_TRACE(name);
    Choose(name);
    game::PowerCore* power = PowerObject(name);
    const std::int64_t f = Down({-2, -2});
    Move(f, {-1.5f, -2});
    ASSERT_FALSE(broadcasts.empty());
    EXPECT_EQ(broadcasts.back().PowerType, power->Power.PowerType);
    // Called directly, with no frame stepped before the next check, so the off broadcast has to go
    // out inside the call itself.
    powers->SelectPower(PowerType::None);
    EXPECT_EQ(broadcasts.back(), powers->dataOff);
    const std::size_t count = broadcasts.size();
    for (int i = 0; i < 10; ++i) Move(f, {-1.5f + 0.2f * static_cast<float>(i), -2});
    Up(f);
    // The count spans the ten moves and the lift, so the lift must not send a second off
    // broadcast.
    EXPECT_EQ(broadcasts.size(), count) << "nothing more after the power went off";
    EXPECT_FALSE(powers->GestureActive());
    // Long enough for both kinds of power: 0.8 s outlasts the 0.7 s that fire stays lit after its
    // gesture.
    Run(0.8f);
    EXPECT_FALSE(power->IsActive()) << "the power switched off under the finger goes out";
  }
}

TEST_F(PowerGesture, LightningOrFirePaintedOnATimeBombSetsItOffLongBeforeItsFuse) {
  for (const char* name : {"Lighting", "Fire"}) {
    SCOPED_TRACE(name);
    game::ObjectCore* bomb = Item(game::PoolName::TimeBomb, {2, -3.5f});
    ASSERT_TRUE(bomb);
    Run(0.5f);
    Choose(name);
    const std::int64_t f = Down(bomb->GetPosition() + engine::Vec3{-0.3f, 0.2f, 0});
    Move(f, bomb->GetPosition());
    EXPECT_EQ(bomb->UtilityState, game::UtilityState::Broken) << "gone off at the broadcast";
    Up(f);
    Run(2.0f);
  }
}

TEST_F(PowerGesture, ATouchInPowerModeWithNoPowerDoesNothing) {
  // The mode is set by hand because Choose would also select a power, and this case needs the mode
  // without one.
  gm->State = game::Gameplay::Power;
  ASSERT_EQ(powers->PowerSelect, PowerType::None);
  Drag({-1, -2}, {2, -2}, 10);
  EXPECT_TRUE(broadcasts.empty());
  for (const char* name : {"Wind", "Gravity", "Lighting", "Fire", "Ice", "Water"})
    EXPECT_FALSE(PowerObject(name)->IsActive()) << name;
}

}  // namespace
}  // namespace powers_test
