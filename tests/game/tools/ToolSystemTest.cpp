// The tool gesture on the shipped play scene: the canvas's tool buttons, the five templates and
// their joints, lengths taken at release, one anchor a body, the "Dynamic" trigger.
#include <gtest/gtest.h>

#include "ToolStage.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/line_renderer.h"

namespace tools_test {
namespace {

using engine::Vec3;
using game::ToolType;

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
    const Vec3 to = from + Vec3{0.5f, 3, 0};
    game::ToolCore* tool = stage.Place(c.name, from, to);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(stage.gm->State, game::Gameplay::Tool);
    EXPECT_EQ(stage.tools->ToolSelect, c.type);
    EXPECT_EQ(tool->toolType, c.type);
    EXPECT_EQ(tool->EndPoint()->parent(), &head.transform());
    engine::Transform* end = tool->StartPoint();
    EXPECT_NEAR(end->position().x, to.x, 1e-3f);
    EXPECT_NEAR(end->position().y, to.y, 1e-3f);
    const float length = std::hypot(0.5f, 3.0f);
    if (c.type == ToolType::Rope) {
      auto* rope = end->gameObject().GetComponent<engine::DistanceJoint2D>();
      ASSERT_NE(rope, nullptr);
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
      EXPECT_FLOAT_EQ(spring->dampingRatio(), tool->damping);
      EXPECT_FLOAT_EQ(spring->frequency(), tool->frequency);
    }
    // Nothing is lifted at release; the free end taken up again lifts the figure, which hangs.
    EXPECT_FALSE(ToolStage::Hanging(figure));
    stage.MoveEnd(tool, {0, 3, 0});
    EXPECT_NEAR(end->position().y, to.y + 3, 1e-3f);
    stage.Run(6);
    EXPECT_TRUE(ToolStage::Hanging(figure)) << ToolStage::Clearance(figure);
    auto* line = tool->gameObject().GetComponent<engine::LineRenderer>();
    EXPECT_NEAR(line->GetPosition(0).y, end->position().y, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).y, tool->EndPoint()->position().y, 1e-4f);
  }
}

}  // namespace
}  // namespace tools_test
