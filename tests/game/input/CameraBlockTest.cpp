#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/tween/tweens.h"
#include "input/BlockManager.h"

namespace {

using game::BlockManager;
using game::GameMap;

class BlockTest : public input_test::FieldTest {
 protected:
  BlockTest() {
    engine::GameObject* root = engine::GameObject::Create("Map");
    blocks = root->AddComponent<BlockManager>();
    for (const char* name : {"Default", "Autumn", "Game", "Space"})
      blocks->mapObjects.push_back(engine::GameObject::Create(name, &root->transform()));
    auto wall = [&](const char* name, engine::Vec2 at) {
      engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
      go->transform().SetPosition({at.x, at.y, 0});
      return engine::Ref<engine::GameObject>(go);
    };
    blocks->blockX = {wall("Right", {9, 0}), wall("Left", {-9, 0})};
    blocks->blockY = {wall("Top", {0, 5}), wall("Bottom", {0, -4})};
    Step();
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (auto& m : blocks->mapObjects)
      if (m && m->activeSelf()) out.push_back(m->name());
    return out;
  }

  BlockManager* blocks = nullptr;
};

TEST_F(BlockTest, TheGameManagersMapChangeShowsExactlyTheMapsOfThatName) {
  using S = std::vector<std::string>;
  gm->OnchangeMap(GameMap::Space);  // through the link the play field registered
  EXPECT_EQ(Shown(), (S{"Space"}));
  gm->OnchangeMap(GameMap::Autumn);
  EXPECT_EQ(Shown(), (S{"Autumn"}));
  blocks->SetMapById(static_cast<GameMap>(7));  // no map of that name
  EXPECT_TRUE(Shown().empty());

  blocks->mapObjects[3]->SetName("Game");  // a second "Game"
  blocks->mapObjects[1]->SetName("game");  // names match exactly
  blocks->SetMapById(GameMap::Game);
  EXPECT_EQ(Shown(), (S{"Game", "Game"}));
  engine::DestroyImmediate(blocks->mapObjects[0].Get());  // a map gone from the scene is skipped
  blocks->SetMapById(GameMap::Default);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(BlockTest, PositionsAreClampedIntoTheWallsLessTheMarginShiftedByTheOffsets) {
  EXPECT_FLOAT_EQ(blocks->GetXMax(), 8.2f);
  EXPECT_FLOAT_EQ(blocks->GetXMin(), -8.2f);
  EXPECT_FLOAT_EQ(blocks->GetYMax(), 4.2f);
  EXPECT_FLOAT_EQ(blocks->GetYMin(), -3.2f);
  struct Case {
    engine::Vec2 in;
    float addX, addY;
    engine::Vec2 out;
  } cases[] = {
      {{1, 2}, 0, 0, {1, 2}},                // inside: unchanged
      {{8.2f, -3.2f}, 0, 0, {8.2f, -3.2f}},  // on the limits: unchanged
      {{20, 9}, 0, 0, {8.2f, 4.2f}},         // beyond the right and top walls
      {{-20, -9}, 0, 0, {-8.2f, -3.2f}},     // beyond the left wall and the ground
      {{20, -9}, -1, 0.5f, {7.2f, -2.7f}},   // the shifted area
      {{-8, 0}, -1, 0, {-8, 0}},             // inside the shifted area too
  };
  for (const Case& c : cases) {
    engine::Vec2 got = blocks->ConvertPosition(c.in, c.addX, c.addY);
    EXPECT_FLOAT_EQ(got.x, c.out.x) << input_test::Fmt(c.in);
    EXPECT_FLOAT_EQ(got.y, c.out.y) << input_test::Fmt(c.in);
  }
  // The walls are read on every call, and the objects reach the clamp through their link.
  blocks->blockX[0]->transform().SetPosition({5, 0, 0});
  engine::Vec2 linked = game::ObjectLinks::Get().ConvertPosition({20, 0}, 0, 0);
  EXPECT_FLOAT_EQ(linked.x, 4.2f);
}

TEST_F(BlockTest, AMissingWallLeavesItsSideOpenAndSaysSoOnce) {
  blocks->blockX.resize(1);                               // no left wall
  blocks->blockY[1] = engine::Ref<engine::GameObject>();  // no bottom wall
  engine::Vec2 p = blocks->ConvertPosition({-100, -100}, 0, 0);
  EXPECT_EQ(p.x, -100);
  EXPECT_EQ(p.y, -100);
  blocks->ConvertPosition({-100, -100}, 0, 0);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 2u);

  blocks->offSet = 100;  // walls closer than the margins: the lower bound, never undefined
  blocks->blockX.push_back(blocks->blockX[0]);
  EXPECT_FLOAT_EQ(blocks->ConvertPosition({3, 0}, 0, 0).x, blocks->GetXMin());  // 109
}

class CameraTest : public input_test::FieldTest {};

TEST_F(CameraTest, AShakeMovesTheCameraForItsDurationAndEndsWhereItBegan) {
  Step();  // the rig takes the camera's resting place
  const engine::Vec3 rest{0, 0, -10};
  ASSERT_EQ(rig->originalPosition, rest);
  engine::Transform& node = camera->transform();

  rig->ShakeCamera();
  Step(10);
  rig->ShakeCamera();  // overlapping: the later one finishes last
  float largest = 0;
  int framesShaking = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    engine::Vec3 d = node.localPosition() - rest;
    float off = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    largest = std::max(largest, off);
    framesShaking += off > 0;
  }
  EXPECT_GT(largest, 0.01f);
  EXPECT_LE(largest, rig->shakeMagnitude + 1e-5f);
  EXPECT_GE(framesShaking, 25);  // 0.5 s at 60 frames a second, less the first shake's head start
  EXPECT_LE(framesShaking, 31);
  EXPECT_EQ(node.localPosition(), rest);
}

TEST_F(CameraTest, HomeScreenZoomReplacesARunningZoomAndCentresTheRig) {
  rigObject->transform().SetPosition({3, 0, 0});
  camera->orthographicSize = 5.0f;
  rig->OnGameScene();
  Step(15);  // a quarter of a second into the 5.5 zoom
  float midway = camera->orthographicSize;
  ASSERT_GT(midway, 5.0f);
  ASSERT_LT(midway, 5.5f);

  gm->OnChangeState(game::Gameplay::None);  // the game manager's way home
  Step();
  EXPECT_LT(camera->orthographicSize, midway + 0.05f);  // turned towards 5.2 from where it was
  Step(40);
  EXPECT_NEAR(camera->orthographicSize, 5.2f, 1e-4f);
  EXPECT_NEAR(rigObject->transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(rig->GetPosition().x, 0, 1e-4f);
}

}  // namespace
