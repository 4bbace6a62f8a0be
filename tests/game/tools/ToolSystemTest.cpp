// The tool gesture on the shipped play scene: the canvas's tool buttons, the five templates and
// their joints, lengths taken at release, one anchor a body, the "Dynamic" trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ToolStage.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/line_renderer.h"
#include "spawn/PoolByID.h"

namespace tools_test {
namespace {

using engine::Vec3;
using game::ToolType;

// Drives the tool gesture on a stage and checks what it leaves in the scene. A gesture presses on
// a figure's part and lifts the finger elsewhere: the anchor (EndPoint) stays a child of the
// pressed part, while the free end (StartPoint) goes where the finger lifted and carries the
// joint, whose length is the distance between the two at release. Later steps move the free end,
// drag the figure or remove it, then let the stage run before measuring, because the glide and the
// physics need frames. Each test builds its own stage, so selection, mode and pooled copies do not
// leak between tests.
struct ToolCase {
  const char* name;
  ToolType type;
};
const ToolCase kTools[] = {{"Rope", ToolType::Rope},
                           {"Wood", ToolType::Wood},
                           {"Steel", ToolType::Steel},
                           {"Spring", ToolType::Spring},
                           {"Bandage", ToolType::Bandage}};

TEST(ToolSystem, EachPanelButtonPlacesItsToolWhoseJointHoldsTheFigureAtTheReleaseLength) {
  for (const ToolCase& c : kTools) {
    SCOPED_TRACE(c.name);
    ToolStage stage;
    game::CharacterControl* figure = stage.Figure(0);
    engine::GameObject& head = ToolStage::Part(figure, "head");
    const Vec3 from = ToolStage::At(head);
    // The drag goes both sideways and up, so a length taken from one axis alone would fail:
    // hypot(0.5, 3) is about 3.04, more than 0.03 above the plain height.
    const Vec3 to = from + Vec3{0.5f, 3, 0};
    game::ToolCore* tool = stage.Place(c.name, from, to);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(stage.gm->State, game::Gameplay::Tool);
    EXPECT_EQ(stage.tools->ToolSelect, c.type);
    EXPECT_EQ(tool->toolType, c.type);
    // The anchor hangs under the head's transform, which is what makes it follow the figure; the
    // free end keeps its own place in the world.
    EXPECT_EQ(tool->EndPoint()->parent(), &head.transform());
    engine::Transform* end = tool->StartPoint();
    EXPECT_NEAR(end->position().x, to.x, 1e-3f);
    EXPECT_NEAR(end->position().y, to.y, 1e-3f);
    const float length = std::hypot(0.5f, 3.0f);
    // The rope is the odd one out with a distance joint; the other four tools share the spring
    // joint and differ by their damping and frequency.
    if (c.type == ToolType::Rope) {
      auto* rope = end->gameObject().GetComponent<engine::DistanceJoint2D>();
      ASSERT_NE(rope, nullptr);
      // The distance is an upper limit, which is what later lets a rope go slack, and automatic
      // distance is off so that the release length is kept.
      EXPECT_TRUE(rope->maxDistanceOnly());
      EXPECT_FALSE(rope->autoConfigureDistance());
      EXPECT_EQ(rope->connectedBody(), head.GetComponent<engine::Rigidbody2D>());
      EXPECT_NEAR(rope->distance(), length, 0.05f);
    } else {
      auto* spring = end->gameObject().GetComponent<engine::SpringJoint2D>();
      ASSERT_NE(spring, nullptr);
      EXPECT_FALSE(spring->autoConfigureDistance());
      EXPECT_EQ(spring->connectedBody(), head.GetComponent<engine::Rigidbody2D>());
      EXPECT_NEAR(spring->distance(), length, 0.05f);
      // Compared with the tool's own fields and not with literals, so retuning a template does not
      // break the test.
      EXPECT_FLOAT_EQ(spring->dampingRatio(), tool->damping);
      EXPECT_FLOAT_EQ(spring->frequency(), tool->frequency);
    }
    // Nothing is lifted at release; the free end taken up again lifts the figure, which hangs.
    EXPECT_FALSE(ToolStage::Hanging(figure));
    // The offset is relative to where the end is now, hence the expected height of to.y + 3 below.
    stage.MoveEnd(tool, {0, 3, 0});
    stage.Run(6);
    EXPECT_NEAR(end->position().y, to.y + 3, 1e-3f) << "the end glides on to where the finger lifted";
    EXPECT_TRUE(ToolStage::Hanging(figure)) << ToolStage::Clearance(figure);
    EXPECT_EQ(ToolStage::Errors(), "");
    auto* line = tool->gameObject().GetComponent<engine::LineRenderer>();
    // Point 0 of the line follows the free end and point 1 the anchor, even after the end has
    // moved and the figure swings.
    EXPECT_NEAR(line->GetPosition(0).y, end->position().y, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).y, tool->EndPoint()->position().y, 1e-4f);
  }
}

}  // namespace
}  // namespace tools_test

namespace tools_test {
namespace {

// Distance in the plane of play; z is left out because it plays no part in the joint lengths.
float EndsApart(game::ToolCore* tool) {
  const Vec3 a = tool->StartPoint()->position(), b = tool->EndPoint()->position();
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(ToolSystem, AFingerLiftedWhereItLandedGivesARopeAndASpringOfLengthZero) {
  for (const char* name : {"Rope", "Spring"}) {
    SCOPED_TRACE(name);
    ToolStage stage;
    game::CharacterControl* figure = stage.Figure(0);
    // The touch is off the head's centre by about 0.11, well over the 0.01 allowed below, so a
    // length measured from the centre of the part would be caught.
    const Vec3 at = ToolStage::At(ToolStage::Part(figure, "head")) + Vec3{0.1f, 0.05f, 0};
    stage.Choose(name);
    const std::int64_t finger = stage.input().Down(stage.Screen(at));  // a tap: no drag in between
    stage.ctx.Step(kDt);
    // Fetched between press and release, while the tool is still the one being placed.
    game::ToolCore* tool = stage.tools->PlacingTool();
    stage.input().Up(finger);
    stage.ctx.Step(kDt);
    ASSERT_NE(tool, nullptr);
    engine::GameObject& end = tool->StartPoint()->gameObject();
    const float length = std::string(name) == "Rope" ? end.GetComponent<engine::DistanceJoint2D>()->distance()
                                                     : end.GetComponent<engine::SpringJoint2D>()->distance();
    EXPECT_LT(length, 0.01f);
    // The head is held at that point.
    stage.Run(3);
    // A length of zero has to pull as well as be stored: after three seconds the two ends must
    // practically coincide, for the soft spring too.
    EXPECT_LT(EndsApart(tool), 0.05f);
  }
}

TEST(ToolSystem, ARopeGoesSlackWhenTheBodyComesCloserAndIsTautAtItsReleaseLength) {
  ToolStage stage;
  game::CharacterControl* figure = stage.Figure(0);
  engine::GameObject& head = ToolStage::Part(figure, "head");
  game::ToolCore* rope = stage.Place("Rope", ToolStage::At(head), ToolStage::At(head) + Vec3{0, 2.5f, 0});
  // The held length is read from the joint, so the checks below compare with what the rope really
  // keeps and not with the nominal 2.5.
  const float length = rope->StartPoint()->gameObject().GetComponent<engine::DistanceJoint2D>()->distance();
  stage.MoveEnd(rope, {0, 2, 0});
  // The largest gap over all 180 frames is kept, since a stretch during the lift would be gone
  // again by the final check.
  float most = 0;
  for (int i = 0; i < 180; ++i) {
    stage.ctx.Step(kDt);
    most = std::max(most, EndsApart(rope));
  }
  ASSERT_TRUE(ToolStage::Hanging(figure));
  EXPECT_NEAR(EndsApart(rope), length, 0.03f) << "taut";
  EXPECT_LT(most, length + 0.05f) << "it never stretches";

  // Lifted by hand towards the free end, the rope neither pushes nor holds: it goes slack.
  stage.gm->State = game::Gameplay::Ingame;
  const Vec3 body = ToolStage::At(ToolStage::Part(figure, "body-1"));
  const std::int64_t finger = stage.input().Down(stage.Screen(body));
  stage.ctx.Step(kDt);
  // The finger rises 1.6 in thirty equal moves with a frame after each, so the dragged body can
  // keep up; a single jump would test the drag and not the rope.
  for (int i = 1; i <= 30; ++i) {
    stage.input().Move(finger, stage.Screen(body + Vec3{0, 1.6f * static_cast<float>(i) / 30, 0}));
    stage.ctx.Step(kDt);
  }
  stage.Run(1);
  // The lift is 1.6 but a shortening of 0.8 is enough, which leaves room for the body to lag or
  // tilt under the finger.
  EXPECT_LT(EndsApart(rope), length - 0.8f) << "slack";
  stage.input().Up(finger);
  stage.Run(3);
  EXPECT_NEAR(EndsApart(rope), length, 0.03f) << "taut again";
}

TEST(ToolSystem, ARopeGoesTheFrameAfterItsFigureAndItsPooledCopyComesBackFresh) {
  ToolStage stage;
  game::CharacterControl* figure = stage.Figure(0);
  const Vec3 head = ToolStage::At(ToolStage::Part(figure, "head"));
  game::ToolCore* rope = stage.Place("Rope", head, head + Vec3{0, 3, 0});
  stage.MoveEnd(rope, {0, 1, 0});
  stage.Run(1);
  ASSERT_TRUE(rope->gameObject().activeSelf());

  // The rope is not told directly: one frame after its figure is removed it has to notice and
  // switch itself off.
  figure->RemoveObject();
  stage.ctx.Step(kDt);
  EXPECT_FALSE(rope->gameObject().activeSelf());
  // The copy goes back to the pool, so its anchor and both line points must be cleared, or the
  // next user would start with the old figure's rope.
  EXPECT_EQ(rope->EndPoint(), nullptr);
  auto* line = rope->gameObject().GetComponent<engine::LineRenderer>();
  EXPECT_EQ(line->GetPosition(0), Vec3{});
  EXPECT_EQ(line->GetPosition(1), Vec3{});

  // The next rope reuses that copy, with a length of its own.
  game::CharacterControl* other = stage.Figure(3);
  const Vec3 otherHead = ToolStage::At(ToolStage::Part(other, "head"));
  game::ToolCore* again = stage.Place("Rope", otherHead, otherHead + Vec3{1, 1, 0});
  // The same pointer proves the copy was reused, which gives the next check its meaning: the
  // length must be about 1.41 and not the 3 of its former use.
  EXPECT_EQ(again, rope);
  EXPECT_NEAR(again->StartPoint()->gameObject().GetComponent<engine::DistanceJoint2D>()->distance(),
              std::hypot(1.0f, 1.0f), 0.03f);
  stage.Run(2);
  EXPECT_NEAR(EndsApart(again), std::hypot(1.0f, 1.0f), 0.05f);
}

TEST(ToolSystem, ASecondToolStartedOnTheSamePartMovesTheFirstToolsAnchor) {
  ToolStage stage;
  game::CharacterControl* figure = stage.Figure(0);
  engine::GameObject& head = ToolStage::Part(figure, "head");
  const Vec3 a = ToolStage::At(head) + Vec3{-0.15f, 0, 0};
  game::ToolCore* rope = stage.Place("Rope", a, a + Vec3{-1, 2, 0});
  // The head is read again because it may have shifted while the first tool was placed.
  const Vec3 b = ToolStage::At(head) + Vec3{0.15f, 0.1f, 0};
  game::ToolCore* spring = stage.Place("Spring", b, b + Vec3{1, 2, 0});
  ASSERT_NE(rope, spring);
  // Two tools on one part share a single anchor, so starting the second drags the first one's
  // attachment along, here by 0.3 to the right.
  EXPECT_EQ(rope->EndPoint(), spring->EndPoint());
  EXPECT_NEAR(rope->EndPoint()->position().x, b.x, 0.02f);
  int anchors = 0;
  // The comparison adds 0 or 1 for each child, which counts the anchors by name.
  for (engine::Transform* child : head.transform().children()) anchors += child->gameObject().name() == "tool";
  EXPECT_EQ(anchors, 1);
}

TEST(ToolSystem, ATouchOnAPlacedToolsLineDoesNotTakeItsEndButOneOnTheEndDoes) {
  ToolStage stage;
  game::CharacterControl* figure = stage.Figure(0);
  const Vec3 head = ToolStage::At(ToolStage::Part(figure, "head"));
  game::ToolCore* rope = stage.Place("Rope", head, head + Vec3{0, 4, 0});
  stage.Run(0.2f);
  const engine::GameObject* templ = stage.tools->GetTemplate();
  // The baseline of copies; a drag that started another rope would show up as one more.
  const std::size_t copies = game::PoolByID::Instance()->CopyCount(templ);
  const Vec3 end = rope->StartPoint()->position();
  // Halfway along a line four units long, so the touch is two units away from either end.
  const Vec3 mid = head + Vec3{0, 2, 0};

  // In tool and free-play modes, a drag along the line ("Dynamic") moves nothing and makes nothing.
  for (game::Gameplay mode : {game::Gameplay::Tool, game::Gameplay::Ingame}) {
    stage.gm->State = mode;
    stage.Drag(mid, mid + Vec3{2, 0, 0});
    // Exact equality on purpose: the end must not have been touched at all, not merely have come
    // back.
    EXPECT_EQ(rope->StartPoint()->position(), end);
    EXPECT_EQ(game::PoolByID::Instance()->CopyCount(templ), copies);
    EXPECT_EQ(stage.tools->PlacingTool(), nullptr);
  }
  // A drag on the end itself moves it.
  stage.gm->State = game::Gameplay::Tool;
  stage.Drag(end, end + Vec3{1, 0, 0});
  stage.Run(0.5f);
  EXPECT_NEAR(rope->StartPoint()->position().x, end.x + 1, 0.01f);
  EXPECT_FALSE(rope->IsMove);
  // In remove mode a tap on the line takes the tool away.
  stage.gm->State = game::Gameplay::Remove;
  // Worked out anew because the end has moved by 1, which shifts the middle of the line by half a
  // unit from the earlier touch point.
  const Vec3 onLine = (rope->StartPoint()->position() + rope->EndPoint()->position()) * 0.5f;
  stage.Drag(onLine, onLine, 0);
  EXPECT_FALSE(rope->gameObject().activeSelf());
}

TEST(ToolSystem, NoTemplateForTheSelectedToolStartsNothing) {
  ToolStage stage;
  game::CharacterControl* figure = stage.Figure(0);
  engine::GameObject& head = ToolStage::Part(figure, "head");
  // Gathered before the spring is taken out of the list, so that its pool can still be checked at
  // the end.
  std::vector<const engine::GameObject*> all;
  for (const auto& t : stage.tools->toolTemplates) all.push_back(&t->gameObject());
  stage.Choose("Rope");
  // None selected, and a scene whose list lacks the spring (the shipped one has all five).
  stage.tools->SelectTool(ToolType::None);
  stage.Drag(ToolStage::At(head), ToolStage::At(head) + Vec3{0, 2, 0});
  auto& templates = stage.tools->toolTemplates;
  templates.erase(
      std::remove_if(templates.begin(), templates.end(), [](const auto& t) { return t->toolType == ToolType::Spring; }),
      templates.end());
  stage.tools->SelectTool(ToolType::Spring);
  stage.Drag(ToolStage::At(head), ToolStage::At(head) + Vec3{0, 2, 0});
  EXPECT_EQ(stage.tools->PlacingTool(), nullptr);
  // A press that finds no template must stop before it attaches anything, so no anchor may be left
  // on the head.
  EXPECT_EQ(head.transform().Find("tool"), nullptr);
  for (const engine::GameObject* t : all) EXPECT_EQ(game::PoolByID::Instance()->CopyCount(t), 0u) << t->name();
}

}  // namespace
}  // namespace tools_test
