// Joints that never go wild, on the shipped scene and templates: a figure hung from each tool
// (and from two at once) is hit by a size-5 blast, dragged hard to the wall and let go, and
// watched for 20 s; a placed tool's free end is flicked across the field.
//
// The bounds: while the blast's push dies away no body moves faster than the blast made it
// (a figure's parts are pushed to at most 10 units/s); after that, through the drag, the
// release and the flicks, no body moves faster than 18 units/s. A figure swung hard about a held
// part whips its light forearms and shins: here they reach 12 to 17 units/s; before held
// figures were calmed they reached 20 to 25 in the drag, and a flicked rope end threw a forearm
// at 89 units/s off the field. Nothing may be non-finite, no part may leave the field, and the
// figure ends hanging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolStage.h"
#include "core/GameEvent.h"

namespace tools_test {
namespace {

using engine::Vec3;

constexpr float kDragBound = 18;  // units per second

// The fastest body and whether everything stayed finite and on the field.
struct Watch {
  float most = 0;
  std::string who;
  bool finite = true;
  bool onField = true;
  void Look(engine::Context& ctx) {
    for (engine::Rigidbody2D* b : ctx.FindObjectsOfType<engine::Rigidbody2D>()) {
      const engine::Vec2 v = b->velocity(), p = b->position();
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
          !std::isfinite(b->angularVelocity()))
        finite = false;
      if (std::fabs(p.x) > kWallX + 0.5f || p.y < kGroundTop - 0.5f || p.y > 12) onField = false;
      if (v.Magnitude() > most) {
        most = v.Magnitude();
        who = b->gameObject().name();
      }
    }
  }
  void Run(ToolStage& stage, float seconds) {
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): frames until their summed times reach the span
    for (float t = 0; t < seconds; t += kDt) {
      stage.ctx.Step(kDt);
      Look(stage.ctx);
    }
  }
};

// One way of hanging a figure: tools from named parts, each drawn from the part's centre by
// `draw` and then its end lifted by `lift`.
struct Hold {
  const char* tool;
  const char* part;
  Vec3 draw;
  Vec3 lift;
};
struct Case {
  const char* name;
  std::vector<Hold> holds;
};

const Case kCases[] = {
    {"rope", {{"Rope", "head", {0, 2.5f, 0}, {0, 2.5f, 0}}}},
    {"wood", {{"Wood", "head", {0, 2.5f, 0}, {0, 2.5f, 0}}}},
    {"steel", {{"Steel", "head", {0, 2.5f, 0}, {0, 2.5f, 0}}}},
    {"spring", {{"Spring", "head", {0, 2.5f, 0}, {0, 2.5f, 0}}}},
    {"bandage", {{"Bandage", "head", {0, 2.5f, 0}, {0, 2.5f, 0}}}},
    {"rope and steel",
     {{"Rope", "head", {-1, 2.5f, 0}, {0, 2.5f, 0}}, {"Steel", "lower-arm-R", {1.5f, 2.5f, 0}, {0, 2.5f, 0}}}},
    {"rope and a spring to the ground",
     {{"Rope", "head", {0, 2.5f, 0}, {0, 2.5f, 0}}, {"Spring", "lower-leg-L", {0.5f, -0.6f, 0}, {0, 0, 0}}}},
};

TEST(ToolStability, AFigureHungBlastedDraggedToTheWallAndLetGoStaysCalm) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ToolStage stage;
    game::CharacterControl* figure = stage.Figure(0);
    for (const Hold& h : c.holds) {
      const Vec3 at = ToolStage::At(ToolStage::Part(figure, h.part));
      game::ToolCore* tool = stage.Place(h.tool, at, at + h.draw);
      ASSERT_NE(tool, nullptr);
      if (h.lift.y != 0) stage.MoveEnd(tool, h.lift);
    }
    stage.Run(3);
    ASSERT_TRUE(ToolStage::Hanging(figure)) << ToolStage::Clearance(figure);

    // A size-5 blast below and beside the body.
    const Vec3 body = ToolStage::At(ToolStage::Part(figure, "body-1"));
    game::GameEvent::OnAOEDamageMethod(body + Vec3{-1.5f, -0.5f, 0}, 5, 10, game::ParticleType::None);
    Watch blast, after, drag;
    blast.Run(stage, 0.1f);
    after.Run(stage, 1.9f);
    EXPECT_GT(blast.most, 5) << "the blast pushed the figure";
    EXPECT_LE(after.most, blast.most * 1.02f) << after.who;

    // Dragged by the body to the wall in a second, held there a second, let go.
    stage.gm->State = game::Gameplay::Ingame;
    const Vec3 from = ToolStage::At(ToolStage::Part(figure, "body-1"));
    const Vec3 wall{kWallX - 0.3f, from.y, 0};
    const std::int64_t finger = stage.input().Down(stage.Screen(from));
    stage.ctx.Step(kDt);
    for (int i = 1; i <= 60; ++i) {
      stage.input().Move(finger, stage.Screen(Vec3::Lerp(from, wall, static_cast<float>(i) / 60.0f)));
      stage.ctx.Step(kDt);
      drag.Look(stage.ctx);
    }
    drag.Run(stage, 1);
    stage.input().Up(finger);
    drag.Run(stage, 16);
    EXPECT_LT(drag.most, kDragBound) << drag.who;
    EXPECT_TRUE(blast.finite && after.finite && drag.finite);
    EXPECT_TRUE(blast.onField && after.onField && drag.onField);
    EXPECT_TRUE(ToolStage::Hanging(figure)) << ToolStage::Clearance(figure);
    EXPECT_NE(figure->UtilityState, game::UtilityState::Broken);
    EXPECT_EQ(ToolStage::Errors(), "");
  }
}

TEST(ToolStability, AFreeEndFlickedAcrossTheFieldPullsTheFigureAlongCalmly) {
  for (const char* name : {"Rope", "Steel", "Spring"}) {
    SCOPED_TRACE(name);
    ToolStage stage;
    game::CharacterControl* figure = stage.Figure(0);
    const Vec3 head = ToolStage::At(ToolStage::Part(figure, "head"));
    game::ToolCore* tool = stage.Place(name, head, head + Vec3{0, 2.5f, 0});
    stage.MoveEnd(tool, {0, 2.5f, 0});
    stage.Run(2);
    // Eight units sideways in a tenth of a second, and back as fast.
    const Vec3 end = tool->StartPoint()->position();
    const std::int64_t finger = stage.input().Down(stage.Screen(end));
    stage.ctx.Step(kDt);
    Watch w;
    for (int i = 1; i <= 6; ++i) {
      stage.input().Move(finger, stage.Screen(end + Vec3{8.0f * static_cast<float>(i) / 6, 0, 0}));
      stage.ctx.Step(kDt);
      w.Look(stage.ctx);
    }
    w.Run(stage, 1);
    for (int i = 1; i <= 6; ++i) {
      stage.input().Move(finger, stage.Screen(end + Vec3{8 - 8.0f * static_cast<float>(i) / 6, 0, 0}));
      stage.ctx.Step(kDt);
      w.Look(stage.ctx);
    }
    w.Run(stage, 1.5f);
    stage.input().Up(finger);
    w.Run(stage, 8);
    EXPECT_NEAR(tool->StartPoint()->position().x, end.x, 0.01f) << "the end followed the finger back";
    EXPECT_LT(w.most, kDragBound) << w.who;
    EXPECT_TRUE(w.finite && w.onField);
    EXPECT_TRUE(ToolStage::Hanging(figure));
  }
}

}  // namespace
}  // namespace tools_test
