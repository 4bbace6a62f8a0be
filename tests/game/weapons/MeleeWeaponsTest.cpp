// The blades, hammers, spike saw and thrown spear on the shipped templates, map and input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "WeaponStage.h"
#include "core/GameEvent.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/serialize.h"
#include "ui/ItemDescriptionData.h"
#include "weapons/AquilaWeapon.h"
#include "weapons/SpikeSawWeapon.h"

namespace weapons_test {
namespace {

using engine::Vec2;
using game::GameEvent;
using game::PoolName;

// The full list of melee kinds, which the catalogue and blast tests walk through. A melee entry
// added to the catalogue must be added here too, or the size comparison in the catalogue test
// fails.
const PoolName kMeleeKinds[] = {PoolName::Axe,       PoolName::Hammer,   PoolName::IceSword, PoolName::Katarina,
                                PoolName::Excalibur, PoolName::SpikeSaw, PoolName::Trident,  PoolName::Aquila};

// Each test starts on a new WeaponStage, so pool counts and placed weapons do not carry over from
// one test to the next. Within a test they do, which is why the loops below remove their weapons
// after use.
class MeleeWeaponsTest : public ::testing::Test {
 protected:
  WeaponStage stage;
};

TEST_F(MeleeWeaponsTest, EveryKindComesFromItsTemplateWithItsTagAndElement) {
  struct Case {
    const char* tag;
    PoolName kind;
    game::ParticleType element;
  };
  const Case cases[] = {{"Melee", PoolName::Axe, game::ParticleType::None},
                        {"Melee", PoolName::IceSword, game::ParticleType::Ice},
                        {"Melee", PoolName::Excalibur, game::ParticleType::Fire},
                        {"Melee-Dart", PoolName::Aquila, game::ParticleType::None}};
  for (const Case& c : cases) {
    game::MeleeCore* w = stage.Spawn(c.kind, {0, 2});
    ASSERT_NE(w, nullptr) << game::PoolNameText(c.kind);
    EXPECT_EQ(w->Tag, c.tag);
    EXPECT_EQ(w->particleType, c.element);
    EXPECT_GT(w->MeleeDamage, 0);
  }
  // Hammers are heavy, katanas light.
  auto mass = [&](PoolName k) { return WeaponStage::Body(stage.Spawn(k, {3, 2}))->mass(); };
  EXPECT_GT(mass(PoolName::Hammer), 3 * mass(PoolName::Katarina));
}

TEST_F(MeleeWeaponsTest, TheShippedCatalogueAndPoolOfferTheEightKindsOnceTheirTemplatesExist) {
  auto catalogue = game::ItemDescriptionData::Load(stage.s.ctx, "ui/ItemDescriptionData.json");
  ASSERT_NE(catalogue, nullptr);
  std::vector<PoolName> blades;
  for (const game::ItemDescription& d : catalogue->itemDescriptions)
    if (d.type == game::WeaponType::Melee) blades.push_back(d.name);
  for (PoolName kind : kMeleeKinds) {
    EXPECT_NE(std::find(blades.begin(), blades.end(), kind), blades.end()) << game::PoolNameText(kind);
    EXPECT_NE(stage.pool->GetTemplateByName(kind), nullptr) << game::PoolNameText(kind);
    // This 8 is the pool's limit for each single kind and only happens to equal the number of
    // kinds.
    EXPECT_EQ(stage.pool->GetTemplateMaxNumber(kind), 8) << game::PoolNameText(kind);
  }
  // Each listed kind was found above, so an equal count also rules out duplicates and further
  // melee entries.
  EXPECT_EQ(blades.size(), std::size(kMeleeKinds)) << "the ice breaker stays an effect";
}

TEST_F(MeleeWeaponsTest, OnlyAFingerOnTheWeaponsOwnColliderSelectsIt) {
  game::MeleeCore* sword = stage.Spawn(PoolName::Katarina, {2, stage.floor + 0.2f});
  stage.Run(0.5f);
  const std::int64_t f = stage.input.Down(stage.Screen(sword->transform().position()));
  // Touches are handled while the stage runs, so a frame must pass after each press or release
  // before the drag state can be read.
  stage.Run(WeaponStage::kFrame);
  EXPECT_EQ(sword->DragState, game::DragState::Selection);
  stage.input.Up(f);
  stage.Run(WeaponStage::kFrame);
  EXPECT_EQ(sword->DragState, game::DragState::None);

  // The spear's collider sits on its spinning child, tagged like the spear: not its own.
  auto* spear = stage.Spawn<game::AquilaWeapon>(PoolName::Aquila, {-3, 2});
  ASSERT_NE(spear, nullptr);
  // The hit is built by hand and sent through the touch event, bypassing the search for what lies
  // under a finger. The tag is asserted first, so that the refusal can only come from the collider
  // sitting on another object and not from a wrong tag.
  engine::RaycastHit2D hit;
  hit.collider = spear->cl.Get();
  ASSERT_NE(hit.collider, nullptr);
  ASSERT_TRUE(hit.collider->gameObject().CompareTag(spear->Tag));
  GameEvent::OnTouchBeganMethod(hit);
  EXPECT_EQ(spear->DragState, game::DragState::None);
}

TEST(MeleeAim, ASecondFingerTurnsTheHeldBladeAwayFromIt) {
  struct Case {
    Vec2 offset;  // of the second finger from where the first holds the blade
    bool mouse;   // on a desktop: the right button held while the left holds the blade
  };
  const Case cases[] = {{{3, 0}, false}, {{-3, 0}, false}, {{0.5f, 2.5f}, false}, {{3, 0}, true}, {{-2, -2}, true}};
  for (const Case& c : cases) {
    // Each case gets its own stage, so no finger, mouse button or sword of an earlier case can
    // take part in the aiming.
    WeaponStage stage;
    game::MeleeCore* sword = stage.Spawn(PoolName::IceSword, {0, stage.floor + 0.2f});
    stage.Run(0.5f);  // lying on the floor
    const Vec2 lifted{0, -1};
    const Vec2 second = lifted + c.offset;
    if (c.mouse) {
      stage.input.MouseDown(0, stage.Screen(sword->transform().position()));
      // The press is given time to select the sword before the pointer moves away. The finger
      // branch waits in the same way.
      stage.Run(0.1f);
      stage.input.MouseMove(stage.Screen(lifted));
      stage.Run(0.3f);
      // There is only one pointer, so it has to carry the blade to its place before the right
      // button goes down. Moves made after that place the second finger and leave the blade where
      // it is.
      stage.input.MouseDown(1, stage.Screen(lifted));
      stage.Run(WeaponStage::kFrame);
      stage.input.MouseMove(stage.Screen(second));
    } else {
      const std::int64_t first = stage.input.Down(stage.Screen(sword->transform().position()));
      stage.Run(0.1f);
      stage.input.Move(first, stage.Screen(lifted));
      stage.Run(0.3f);
      stage.input.Down(stage.Screen(second));
    }
    stage.Run(1.0f);
    ASSERT_EQ(sword->DragState, game::DragState::Selection) << (c.mouse ? "mouse" : "fingers");
    // Its +x points from the second finger through the blade's pivot.
    const Vec2 away = (Vec2(sword->transform().position()) - second).Normalized();
    const Vec2 right = sword->transform().right();
    // A dot product of 0.98 allows the blade to be about 11 degrees off, which leaves room for a
    // swing that has not quite come to rest.
    EXPECT_GT(Vec2::Dot(right, away), 0.98f) << c.offset.x << "," << c.offset.y << (c.mouse ? " mouse" : "");
    if (c.offset.y == 0) {
      EXPECT_LT(right.x * c.offset.x, 0) << "a finger to one side turns it to the other";
    }
    // Cancelling everything ends the fingers and the mouse buttons alike, so both ways of aiming
    // share one release check.
    stage.input.CancelAll();
    stage.Run(0.1f);
    EXPECT_EQ(sword->DragState, game::DragState::None);
  }
}

TEST_F(MeleeWeaponsTest, ABlastOfSizeTwentyKicksEveryKindWithAnImpulseOfTwelveAndAHalf) {
  for (PoolName kind : kMeleeKinds) {
    game::MeleeCore* w = stage.Spawn(kind, {0, 1});
    stage.Run(WeaponStage::kFrame);
    engine::Rigidbody2D* body = WeaponStage::Body(w);
    // The spear is already flying by now, so only the change in velocity is the kick. No step runs
    // between the two readings, which keeps gravity out of it as well.
    const Vec2 before = body->velocity();
    const Vec2 centre = Vec2(w->transform().position()) + Vec2{-3, 0.5f};
    GameEvent::OnAOEDamageMethod({centre.x, centre.y, 0}, 20, 50, game::ParticleType::None);
    // Multiplying by the mass turns the change in velocity into an impulse. The impulse is the
    // same for all kinds while the speed is not: a mass of 2 would gain 6.25 units a second, a
    // mass of 5 only 2.5.
    const Vec2 kick = (body->velocity() - before) * body->mass();
    EXPECT_NEAR(kick.Magnitude(), 12.5f, 1e-3f) << game::PoolNameText(kind);
    EXPECT_GT(Vec2::Dot(kick.Normalized(), (Vec2(w->transform().position()) - centre).Normalized()), 0.9999f)
        << "away from the centre";
    // The blast event is broadcast, so a weapon left behind would be kicked again and could get in
    // the way of the next one placed on the same spot.
    w->RemoveObject();
  }
}

TEST_F(MeleeWeaponsTest, ASwordTwentyFiveUnitsFromAWindPointIsPulledWhateverThePowersSize) {
  // The wind is tested with the game in its power state, so this has to be set before the event is
  // sent.
  stage.gm->State = game::Gameplay::Power;
  // The sizes lie on both sides of the 25 units between sword and wind point, so a size that cut
  // off or scaled the wind would show up.
  for (float size : {1.0f, 30.0f, 100.0f}) {
    game::MeleeCore* sword = stage.Spawn(PoolName::Katarina, {0, 1});
    stage.Run(WeaponStage::kFrame);
    engine::Rigidbody2D* body = WeaponStage::Body(sword);
    body->SetGravityScale(0);  // only the wind acts
    // The frame just run let the sword begin to fall, so its speed is cleared after gravity has
    // been switched off.
    body->SetVelocity({0, 0});
    game::PowerData wind;
    wind.PowerType = game::PowerType::Wind;
    wind.PowerScale = 2;
    wind.PowerSize = size;
    wind.PowerPosition = Vec2{25, 1};
    GameEvent::OnChangePowerMethod(wind);
    stage.Run(0.2f);  // 10 physics steps
    // Strength 20 - 25 = -5: a pull of 5 x scale towards the point.
    const float expected = 5 * 2 / body->mass() * 0.2f;
    EXPECT_NEAR(body->velocity().x, expected, expected * 0.05f) << size;
    EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
    // An empty power ends the wind, so it does not act on the next sword before that one has been
    // prepared.
    GameEvent::OnChangePowerMethod({});
    sword->RemoveObject();
  }
}

TEST_F(MeleeWeaponsTest, ASpearWithNoLivingFigureFliesOffAtFortyFourUnitsASecond) {
  // Two spears placed on the same spot touch from the first step and pass each other.
  auto* a = stage.Spawn<game::AquilaWeapon>(PoolName::Aquila, {-2, 0});
  auto* b = stage.Spawn<game::AquilaWeapon>(PoolName::Aquila, {-2, 0});
  stage.Run(0.1f);
  for (game::AquilaWeapon* s : {a, b}) {
    EXPECT_EQ(s->UtilityState, game::UtilityState::Normal);
    // 44 units a second over 0.1 s gives 4.4 units. A spear stopped or deflected by the other
    // would fall short of this.
    EXPECT_NEAR(Vec2::Distance(s->transform().position(), {-2, 0}), 4.4f, 0.05f);
    s->RemoveObject();
  }
  std::vector<Vec2> headings;
  for (int i = 0; i < 4; ++i) {
    auto* spear = stage.Spawn<game::AquilaWeapon>(PoolName::Aquila, {0, 0});
    const Vec2 from = spear->transform().position();
    stage.Run(0.1f);
    const Vec2 moved = Vec2(spear->transform().position()) - from;
    EXPECT_EQ(spear->UtilityState, game::UtilityState::Normal);
    EXPECT_NEAR(moved.Magnitude(), 4.4f, 0.05f);
    headings.push_back(moved.Normalized());
    spear->RemoveObject();
  }
  // Random headings: not all the same.
  bool differ = false;
  // The first heading is also compared with itself, which adds nothing; a single other one more
  // than 0.01 away is enough.
  for (const Vec2& h : headings) differ |= Vec2::Distance(h, headings[0]) > 0.01f;
  EXPECT_TRUE(differ);
}

TEST_F(MeleeWeaponsTest, ASpearReachesTheFiguresBodyInAQuarterSecondAndSticksInThePartItHits) {
  game::CharacterControl* figure = stage.StandingFigure(0);
  ASSERT_NE(figure, nullptr);
  // The target is read before the spear is placed, because the flight is checked against where the
  // body was at launch.
  const Vec2 body = WeaponStage::Part(figure, "body-1")->transform().position();
  const float hpBefore = WeaponStage::TotalHp(figure);
  auto* spear = stage.Spawn<game::AquilaWeapon>(PoolName::Aquila, body + Vec2{6, 2});
  const Vec2 from = spear->transform().position();
  // The whole vector is covered in a quarter second, so the speed follows from the distance: (6,
  // 2) is about 6.3 units long, which makes about 25 units a second.
  EXPECT_NEAR(Vec2::Distance(spear->FlightVector(), body - from), 0, 1e-4f);
  // Halfway there (7 of the 15 frames of a quarter second) it is halfway to "body-1".
  stage.Frames(7);
  EXPECT_EQ(spear->UtilityState, game::UtilityState::Normal);
  EXPECT_NEAR(Vec2::Distance(spear->transform().position(), from + (body - from) * (7.0f / 15)), 0, 1e-3f);
  // This brings the total to 16 frames, one more than the 15 of the flight, so the spear must have
  // struck by now.
  stage.Frames(9);
  ASSERT_EQ(spear->UtilityState, game::UtilityState::Broken);
  engine::Transform* part = spear->transform().parent();
  ASSERT_NE(part, nullptr);
  EXPECT_TRUE(part->gameObject().CompareTag("People"));
  EXPECT_EQ(part->root(), &figure->transform()) << "stuck in a part of the figure";
  EXPECT_FALSE(spear->cl->enabled());
  EXPECT_FALSE(WeaponStage::Body(spear)->simulated());
  // A stab takes the spear's own damage from each part it touches, whatever its speed.
  EXPECT_GE(hpBefore - WeaponStage::TotalHp(figure), spear->MeleeDamage);
  // Stuck, it rides along with the part.
  const engine::Vec3 inPart = spear->transform().localPosition();
  stage.Run(1.0f);
  ASSERT_EQ(spear->transform().parent(), part);
  // The comparison is exact because the spear's body is no longer simulated: only the part moves,
  // and the spear's place within it must not change at all.
  EXPECT_EQ(spear->transform().localPosition(), inPart);
  EXPECT_TRUE(spear->gameObject().activeSelf());
  // The figure's clean-up hands it back to its pool by its name.
  const std::size_t idle = stage.pool->IdleCount(PoolName::Aquila);
  figure->RemoveObject();
  // activeSelf shows that the spear itself was switched off. Being hidden along with its parent
  // would not change it.
  EXPECT_FALSE(spear->gameObject().activeSelf());
  EXPECT_EQ(stage.pool->IdleCount(PoolName::Aquila), idle + 1);
}

TEST_F(MeleeWeaponsTest, ASpearThatHitsSceneryShrinksAwayAndIsBackInItsPoolASecondLater) {
  // Placed inside the floor, its first step touches the map's floor block.
  auto* spear = stage.Spawn<game::AquilaWeapon>(PoolName::Aquila, {0, stage.floor - 0.5f});
  // Read after the spear has been taken out, so the later increase by one is this spear coming
  // back.
  const std::size_t idle = stage.pool->IdleCount(PoolName::Aquila);
  stage.Run(0.1f);
  ASSERT_EQ(spear->UtilityState, game::UtilityState::Broken);
  EXPECT_EQ(spear->transform().parent(), nullptr) << "scenery holds no spear";
  // About 0.9 s have passed since the spear was placed: it must still be there, but nearly shrunk
  // away. The next 0.2 s take it past the full second.
  stage.Run(0.8f);
  EXPECT_TRUE(spear->gameObject().activeSelf());
  EXPECT_LT(spear->transform().localScale().x, 0.3f);
  stage.Run(0.2f);
  EXPECT_FALSE(spear->gameObject().activeSelf());
  EXPECT_EQ(stage.pool->IdleCount(PoolName::Aquila), idle + 1);

  // Taken again, it flies anew at full size.
  auto* again = stage.Spawn<game::AquilaWeapon>(PoolName::Aquila, {0, 0});
  // The pool hands out the very same object, so a broken state, a shrunken scale or a disabled
  // collider left from the first flight would show in the checks that follow.
  EXPECT_EQ(again, spear);
  EXPECT_EQ(again->UtilityState, game::UtilityState::Normal);
  EXPECT_NEAR(again->transform().localScale().x, 1, 1e-5f);
  EXPECT_TRUE(again->cl->enabled());
}

// Counts the saw's lasting contacts with body parts, as the saw itself sees them.
class StayCounter : public engine::Behaviour {
 public:
  int stays = 0;
  // Called for each lasting contact, so a figure that touches the saw with two parts in one step
  // adds two. The damage is dealt per contact too, which makes the two comparable.
  void OnCollisionStay2D(const engine::Collision2D& c) override {
    if (c.gameObject && c.gameObject->CompareTag("People")) ++stays;
  }
};

TEST_F(MeleeWeaponsTest, TheSpikeSawGrindsAFigureItKeepsTouchingByATenthOfItsDamageEachStep) {
  // The engine has to know the component type before it can be added to an object.
  engine::RegisterComponent<StayCounter>("StayCounter");
  auto* saw = stage.Spawn<game::SpikeSawWeapon>(PoolName::SpikeSaw, {0, stage.floor + 0.3f});
  stage.Run(0.5f);
  StayCounter* counter = saw->gameObject().AddComponent<StayCounter>();
  // A figure set down gently on the lying saw stands on it.
  auto* figure =
      stage.Spawn<game::CharacterControl>(PoolName::Character, {0, stage.floor + WeaponStage::kStandHeight + 0.6f});
  const float hpBefore = WeaponStage::TotalHp(figure);
  stage.Run(1.0f);
  ASSERT_GT(counter->stays, 20) << "it kept touching";
  // The loss must match the count exactly, for example 30 contacts at a damage of 5 cost 15. This
  // holds only if nothing else hurts the figure, which is why it is set down gently and not
  // dropped.
  EXPECT_NEAR(hpBefore - WeaponStage::TotalHp(figure), counter->stays * saw->MeleeDamage * 0.1f, 0.01f);
}

TEST_F(MeleeWeaponsTest, ABladeSwungIntoAFigureCutsAndCarriesItsElement) {
  struct Case {
    PoolName kind;
    game::PowerType element;  // what the struck part carries afterwards
    bool bleeds;              // a frozen part does not
  };
  const Case cases[] = {{PoolName::Katarina, game::PowerType::None, true},
                        {PoolName::IceSword, game::PowerType::Ice, false},
                        {PoolName::Excalibur, game::PowerType::Fire, true}};
  float x = -6;
  for (const Case& c : cases) {
    game::CharacterControl* figure = stage.StandingFigure(x);
    game::CharacterPart* body = WeaponStage::Part(figure, "body-1");
    const Vec2 at = body->transform().position();
    game::MeleeCore* blade = stage.Spawn(c.kind, at + Vec2{2.5f, 0.1f});
    stage.Run(WeaponStage::kFrame);
    WeaponStage::Body(blade)->SetGravityScale(0);
    // At 30 units a second the blade covers the 2.5 units to the body in under 0.1 s, well within
    // the run of 0.2 s. Gravity is off so that it flies level.
    WeaponStage::Body(blade)->SetVelocity({-30, 0});
    const float hpBefore = WeaponStage::TotalHp(figure);
    // Counted just before the blow, so that sprays left from an earlier case are not taken for
    // this one's.
    const int sprays = stage.pool->ObjectNumber(PoolName::BloodSprayShort);
    stage.Run(0.2f);
    EXPECT_LT(WeaponStage::TotalHp(figure), hpBefore - 10) << game::PoolNameText(c.kind);
    EXPECT_EQ(stage.pool->ObjectNumber(PoolName::BloodSprayShort) > sprays, c.bleeds) << game::PoolNameText(c.kind);
    // One flag serves two questions. Without an element it starts true and each part must stay
    // free of power; with an element it starts false and a single part carrying it is enough.
    bool carries = c.element == game::PowerType::None;
    for (game::CharacterPart* p : figure->gameObject().GetComponentsInChildren<game::CharacterPart>(true)) {
      if (c.element == game::PowerType::None)
        carries &= p->powerType == game::PowerType::None;
      else
        carries |= p->powerType == c.element;
    }
    EXPECT_TRUE(carries) << game::PoolNameText(c.kind);
    // The next figure stands six units further right, away from the one just struck.
    x += 6;
  }
}

}  // namespace
}  // namespace weapons_test
