// Each power painted next to the shipped figures and the wooden crate: what it does to what is
// in its reach, and that what is out of reach is left alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/ColorSpread.h"
#include "characters/SkinHandle.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/powers/PowerStage.h"
#include "input/DragManager.h"

namespace powers_test {
namespace {

using game::PowerType;

struct Snapshot {
  float x = 0;       // "body-1" of the figure, or the crate's centre
  float hpLost = 0;  // over the whole figure
  int burning = 0, frozen = 0;
};

Snapshot Take(game::CharacterControl* figure) {
  Snapshot s;
  for (game::CharacterPart* p : figure->gameObject().GetComponentsInChildren<game::CharacterPart>(true)) {
    s.hpLost += p->hp - p->_hp;
    s.burning += p->powerType == PowerType::Fire;
    s.frozen += p->powerType == PowerType::Ice;
  }
  s.x = figure->GetPosition().x;
  return s;
}

struct Case {
  const char* power;
  float nearMoves;  // + away from the power, - towards it, 0 stays (within 0.15)
  bool burns, freezes;
};

class PowerEffects : public PowerStage, public ::testing::WithParamInterface<Case> {};

TEST_P(PowerEffects, ActsOnWhatIsInReachAndLeavesTheRest) {
  const Case& c = GetParam();
  // A figure and the crate either side of the finger, in reach; a figure far off.
  game::CharacterControl* nearFigure = Figure(game::PoolName::Character, 1.1f);
  game::CharacterControl* farFigure = Figure(game::PoolName::Robot, 7.5f);
  auto* crate = dynamic_cast<game::SkinHandle*>(Item(game::PoolName::WoodenCrate, {-1.3f, -3.3f}));
  ASSERT_TRUE(nearFigure && farFigure && crate);
  Run(1.0f);
  const Snapshot nearBefore = Take(nearFigure), farBefore = Take(farFigure);
  const float crateBefore = crate->GetPosition().x;

  Choose(c.power);
  const engine::Vec2 centre{0, -2.9f};
  const std::int64_t f = Down(centre);
  // Pulled in, the two meet at the centre and bounce off each other: gravity is judged by the
  // closest approach.
  float nearClosest = nearBefore.x, crateClosest = crateBefore;
  for (int i = 0; i < 40; ++i) {
    Move(f, centre + engine::Vec2{0.02f * static_cast<float>(i % 2), 0});
    nearClosest = std::min(nearClosest, nearFigure->GetPosition().x);
    crateClosest = std::max(crateClosest, crate->GetPosition().x);
  }
  Up(f);
  Run(0.3f);
  const Snapshot nearAfter = Take(nearFigure), farAfter = Take(farFigure);
  const float crateMoved = crate->GetPosition().x - crateBefore;

  const float nearMoved = nearAfter.x - nearBefore.x;
  if (c.nearMoves > 0) {
    EXPECT_GT(nearMoved, 0.4f) << "the figure is pushed away";
    EXPECT_LT(crateMoved, -0.4f) << "the crate is pushed away";
  } else if (c.nearMoves < 0) {
    EXPECT_LT(nearClosest - nearBefore.x, -0.4f) << "the figure is pulled in";
    EXPECT_GT(crateClosest - crateBefore, 0.4f) << "the crate is pulled in";
  } else {
    EXPECT_NEAR(nearMoved, 0, 0.15f);
    EXPECT_NEAR(crateMoved, 0, 0.15f);
  }
  EXPECT_EQ(nearAfter.burning > 0, c.burns);
  EXPECT_EQ(nearAfter.frozen > 0, c.freezes);
  if (c.burns) {
    EXPECT_GT(nearAfter.hpLost, nearBefore.hpLost) << "burning hurts";
  } else if (c.nearMoves == 0) {
    EXPECT_FLOAT_EQ(nearAfter.hpLost, nearBefore.hpLost);
  }

  EXPECT_NEAR(farAfter.x, farBefore.x, 0.1f) << "out of reach";
  EXPECT_FLOAT_EQ(farAfter.hpLost, farBefore.hpLost);
  EXPECT_EQ(farAfter.burning + farAfter.frozen, 0);
}

INSTANTIATE_TEST_SUITE_P(EachPower, PowerEffects,
                         ::testing::Values(Case{"Wind", 1, false, false}, Case{"Gravity", -1, false, false},
                                           Case{"Fire", 0, true, false}, Case{"Ice", 0, false, true},
                                           Case{"Water", 0, false, false}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.power); });

class Props : public PowerStage {};

TEST_F(Props, TheCrateIsSelectedByATouchOnAnyPlankAndReleasedWhereverTheTouchEnds) {
  auto* crate = dynamic_cast<game::SkinHandle*>(Item(game::PoolName::WoodenCrate, {2, -3.3f}));
  ASSERT_TRUE(crate);
  Run(1.0f);
  EXPECT_EQ(crate->Bodies().size(), 4u);
  gm->State = game::Gameplay::Ingame;
  auto* drag = ctx->FindObjectOfType<game::DragManager>();
  for (const char* plank : {"top", "left", "body-1"}) {
    SCOPED_TRACE(plank);
    const engine::Vec2 at = crate->transform().Find(plank)->position();
    const std::int64_t f = Down(at);
    EXPECT_EQ(crate->DragState, game::DragState::Selection);
    EXPECT_TRUE(drag->isConnected) << "the drag manager holds it";
    Move(f, at + engine::Vec2{-0.5f, 0.2f});
    Move(f, at + engine::Vec2{-1, 0.4f});
    Up(f);
    EXPECT_EQ(crate->DragState, game::DragState::None);
    Run(3.0f);  // thrown, it lands again below the interface
  }
  // A touch elsewhere does not select it.
  const std::int64_t f = Down({-6, 0});
  EXPECT_EQ(crate->DragState, game::DragState::None);
  Up(f);
}

TEST_F(Props, TheWaterFloodsInOnePixelAFrameUntilItIsAllWater) {
  Choose("Water");
  const std::int64_t f = Down({0, -2});
  engine::Transform* body = PowerObject("Water")->transform().Find("Body");
  auto* spread = body->gameObject().GetComponent<game::ColorSpread>();
  ASSERT_TRUE(spread);
  for (int i = 0; i < 3 && !spread->Texture(); ++i) Move(f, {0, -2});  // it starts on its first frame shown
  ASSERT_TRUE(spread->Texture());
  const engine::TexturePtr tex = spread->Texture();
  const engine::Color32 water = engine::Color32::From(spread->targetColor);
  auto flooded = [&] {
    const auto px = tex->GetPixels32();
    return static_cast<int>(std::count(px.begin(), px.end(), water));
  };
  EXPECT_EQ(body->gameObject().GetComponent<engine::SpriteRenderer>()->sprite->texture(), tex);
  const int total = tex->width() * tex->height();
  int frames = 1, last = flooded();
  EXPECT_EQ(last, 1);
  while (spread->Spreading() && frames < 2 * total) {
    Move(f, {0, -2});
    const int now = flooded();
    if (now != last) {
      ASSERT_EQ(now, last + 1) << "one pixel a frame";
      ++frames;
    }
    last = now;
  }
  EXPECT_EQ(frames, total);
  EXPECT_EQ(last, total) << "every pixel ends in the water colour";
  Up(f);
}

}  // namespace
}  // namespace powers_test
