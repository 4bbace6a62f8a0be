// The headless stage: the shipped scenes whole or by part, and touches through the real input
// path reaching the shipped touch input.
#include <gtest/gtest.h>

#include "characters/CharacterControl.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "stage/Stage.h"

namespace {

// An empty parts list loads the whole scene; otherwise just the named root objects are loaded. The
// second case proves the filter by looking for roots that must be missing.
TEST(Stage, LoadsAShippedSceneWholeOrByItsRootObjects) {
  struct Case {
    const char* name;
    std::vector<std::string> parts;
    std::vector<std::string> present, absent;
  } cases[] = {
      {"whole", {}, {"Camera Rig/Main Camera", "Map/Blocks/Bottom/Block Box", "Touch Input/DragManager", "Canvas"}, {}},
      {"by part", {"Map", "GameManager"}, {"Map/Blocks/Bottom/Block Box", "GameManager"}, {"Canvas", "Touch Input"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::Clear();
    stage::Stage s({.parts = c.parts});
    EXPECT_EQ(s.error(), "");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    for (const std::string& path : c.present) EXPECT_NE(s.Find(path), nullptr) << path;
    for (const std::string& path : c.absent) EXPECT_EQ(s.Find(path), nullptr) << path;
    // Asserted, not merely expected, because the next two checks dereference the pointer.
    ASSERT_NE(s.gameManager(), nullptr);
    EXPECT_FALSE(s.gameManager()->enabled()) << "its opening sequence stays out of the way";
    EXPECT_EQ(s.gameManager()->State, game::Gameplay::Ingame);
  }
  stage::Stage whole;
  EXPECT_EQ(whole.ctx.scenes().activeScene().name, "Ingame");
}

// In the first case Map is a real part, so the error has to single out the bad name from a list
// that is partly good.
TEST(Stage, AnUnknownPartOrSceneIsAnErrorNamingIt) {
  struct Case {
    std::string scene;
    std::vector<std::string> parts;
    const char* needle;
  } cases[] = {{"Ingame", {"Map", "Spaceship"}, "Spaceship"}, {"Moon", {}, "Moon"}};
  for (const Case& c : cases) {
    stage::StageOptions o;
    o.scene = c.scene;
    o.parts = c.parts;
    stage::Stage s(o);
    EXPECT_NE(s.error().find(c.needle), std::string::npos) << s.error();
  }
}

// The floor is the shipped map's: a ray finds the top of its bottom block.
TEST(Stage, TheFloorIsTheMapsBottomBlock) {
  stage::Stage s({.parts = {"Map"}});
  engine::GameObject* block = s.Find("Map/Blocks/Bottom/Block Box");
  ASSERT_NE(block, nullptr);
  // Centre height plus half the collider's height, so a centre at -4 with a height of 2 gives a
  // top of -3. The sum holds while the collider has no vertical offset and the block is not scaled
  // vertically.
  const float top = block->transform().position().y + block->GetComponent<engine::BoxCollider2D>()->size().y / 2;
  EXPECT_NEAR(s.FloorTop(), top, 1e-3f);
  // The same height is expected at another position, so the floor is level between the two.
  EXPECT_NEAR(s.FloorTop(3), top, 1e-3f);
}

// A finger on a figure reaches the shipped raycaster and drag manager as a real one does: the
// figure is selected, carried up and let go.
TEST(Stage, TouchesGoThroughTheRealInputPath) {
  stage::Stage s({.parts = {"Camera Rig", "Map", "Touch Input", "GameManager", "PoolManager", "SpawnSystem"}});
  ASSERT_EQ(s.error(), "");
  auto* figure = dynamic_cast<game::CharacterControl*>(s.Spawn(game::PoolName::Character, {0, s.FloorTop() + 1.3f}));
  ASSERT_NE(figure, nullptr);
  // The figure is spawned 1.3 above the floor, so it gets time to come to rest before its position
  // is taken as the starting point.
  s.Run(2);
  engine::Transform* body = figure->transform().Find("body-1");
  ASSERT_NE(body, nullptr);

  std::vector<std::string> began;
  // Only the address matters. Together with the address of began it identifies the subscription,
  // which is how the removal below can pass an empty function and still match.
  static char key;
  game::GameEvent::OnTouchBegan += game::GameEvent::TouchBegan::Callable(
      &began, &key, [&](const engine::RaycastHit2D& hit) { began.push_back(hit.collider->gameObject().name()); });
  // Copied once, since the body moves during the drag while the finger's path and the height
  // comparison both need the starting point.
  const engine::Vec2 at{body->position().x, body->position().y};
  const float restY = at.y;
  std::int64_t finger = s.Press(at);
  EXPECT_EQ(figure->DragState, game::DragState::Selection);
  s.MoveTo(finger, {at.x, at.y + 3}, 0.5f);
  // The finger is held still for a while so that the body can catch up. It rose by 3 and the check
  // asks for more than 2, which leaves room for lag.
  s.Run(0.5f);
  EXPECT_GT(body->position().y, restY + 2) << "carried up by the finger";
  s.Release(finger);
  EXPECT_NE(figure->DragState, game::DragState::Selection);
  // The event is static and the handler refers to the local began, so it must be removed before
  // this test returns.
  game::GameEvent::OnTouchBegan -= game::GameEvent::TouchBegan::Callable(&began, &key, {});
  ASSERT_EQ(began.size(), 1u);
  EXPECT_TRUE(body->IsChildOf(&figure->transform())) << began[0];
}

}  // namespace
