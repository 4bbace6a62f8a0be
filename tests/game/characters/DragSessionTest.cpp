// The headless script of a figure's life on the play field, driven by scripted touches through
// the real touch raycaster and drag manager: placed in the air it drops and lands standing;
// picked up by the head it dangles; set down it stands again; slammed into the ground hard
// enough it dies.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "game/characters/FigureStage.h"
#include "input/DragManager.h"
#include "input/RaycastManager.h"

namespace figures_test {
namespace {

class DragSession : public ::testing::Test {
 protected:
  DragSession() { camera = engine::Camera::main(); }

  engine::Vec2 Screen(engine::Vec3 world) const {
    engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  engine::Vec3 Head() const { return FigureStage::Part(figure, "head")->transform().position(); }
  engine::Vec3 Body() const { return FigureStage::Part(figure, "body-1")->transform().position(); }
  // The finger moves to `to` (world) over `seconds`, a step each frame.
  void MoveFinger(std::int64_t finger, engine::Vec3& at, engine::Vec3 to, float seconds) {
    const int frames = std::max(1, static_cast<int>(seconds * 60));
    const engine::Vec3 from = at;
    for (int i = 1; i <= frames; ++i) {
      at = engine::Vec3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
      input.Move(finger, Screen(at));
      stage.ctx.Step(1.0f / 60);
    }
  }

  FigureStage stage;  // with the shipped touch input: raycaster, touch handle and drag manager
  engine::ScriptedInput& input = stage.input();
  engine::Camera* camera = nullptr;
  game::CharacterControl* figure = nullptr;
};

TEST_F(DragSession, DropDragSetDownAndSlam) {
  figure = stage.Spawn(game::PoolName::Character, 0, 2.5f);  // placed in the air
  stage.Run(3);
  ASSERT_TRUE(FigureStage::Standing(figure, 5)) << "landed on its feet";

  // Pick it up by the head and lift it well off the ground.
  engine::Vec3 at = Head();
  const std::int64_t finger = input.Down(Screen(at));
  stage.ctx.Step(1.0f / 60);
  ASSERT_EQ(figure->DragState, game::DragState::Selection);
  MoveFinger(finger, at, at + engine::Vec3{1.5f, 2.5f, 0}, 1);
  stage.Run(1);
  EXPECT_GT(Body().y, stage.floor + FigureStage::kStandHeight + 1.5f) << "it hangs from the finger";
  MoveFinger(finger, at, at + engine::Vec3{-2, 0, 0}, 1);  // carried sideways
  stage.Run(1);

  // Set it down gently where its feet touch the ground, and let go.
  MoveFinger(finger, at, {at.x, stage.floor + FigureStage::kStandHeight + 0.5f, 0}, 1.5f);
  stage.Run(0.5f);
  input.Up(finger);
  stage.Run(3);
  EXPECT_EQ(figure->DragState, game::DragState::None);
  EXPECT_EQ(figure->UtilityState, game::UtilityState::Normal) << "a gentle ride hurts nobody";
  EXPECT_TRUE(FigureStage::Standing(figure, 5)) << "it stands again";
  EXPECT_EQ(stage.spawner->NumberOfCharacter, 1);

  // Slam it head first into the ground, again and again.
  int slams = 0;
  for (; slams < 12 && figure->UtilityState == game::UtilityState::Normal; ++slams) {
    at = Body();
    const std::int64_t f = input.Down(Screen(at));
    stage.ctx.Step(1.0f / 60);
    MoveFinger(f, at, at + engine::Vec3{0, 4, 0}, 0.4f);
    stage.Run(0.3f);
    MoveFinger(f, at, {at.x, stage.floor - 1.5f, 0}, 0.05f);  // whipped down through the floor
    input.Up(f);                                              // and let go on the way down
    stage.Run(0.6f);
  }
  std::printf("died after %d slams\n", slams);
  EXPECT_EQ(figure->UtilityState, game::UtilityState::Broken) << "slammed hard enough it dies";
  EXPECT_EQ(stage.spawner->NumberOfCharacter, 0);
  stage.Run(3);
  EXPECT_FALSE(FigureStage::Standing(figure)) << "and lies";
}

}  // namespace
}  // namespace figures_test
