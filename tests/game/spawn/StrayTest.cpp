// Thrown things stay in the yard of the shipped play scene, and what ends far outside it goes
// back to its pool, so the figure counter and the object list stay true.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "input/BlockManager.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"

namespace {

using game::PoolName;

class Stray : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(scene.error(), "");
    spawner = scene.Get<game::SpawnSystem>();
    blocks = scene.Get<game::BlockManager>();
    ASSERT_TRUE(spawner && blocks);
    engine::GameObject* ceiling = scene.Find("Map/Blocks/Top/Block Box");
    ASSERT_NE(ceiling, nullptr) << "the yard has a ceiling";
    auto* box = ceiling->GetComponent<engine::BoxCollider2D>();
    ceilingY = ceiling->transform().position().y - box->size().y / 2;
  }

  game::CharacterControl* Place(engine::Vec2 at) {
    return dynamic_cast<game::CharacterControl*>(scene.Spawn(PoolName::Character, at));
  }
  // Every part of the figure still in the world lies between the walls, above the floor and
  // below the ceiling.
  ::testing::AssertionResult Inside(game::CharacterControl* figure) const {
    const float left = blocks->GetXMin() - blocks->offSet, right = blocks->GetXMax() + blocks->offSet;
    const float floor = blocks->GetYMin() - blocks->offSet;
    for (auto* p : figure->gameObject().GetComponentsInChildren<game::CharacterPart>()) {
      const engine::Vec2 at = p->GetPosition();
      if (at.x < left || at.x > right || at.y < floor - 0.5f || at.y > ceilingY)
        return ::testing::AssertionFailure() << p->gameObject().name() << " at (" << at.x << ", " << at.y << ")";
    }
    return ::testing::AssertionSuccess();
  }
  bool Listed(game::CharacterControl* figure) const {
    for (const auto& ref : spawner->lstObject)
      if (ref.Get() == &figure->gameObject()) return true;
    return false;
  }

  stage::Stage scene;
  game::SpawnSystem* spawner = nullptr;
  game::BlockManager* blocks = nullptr;
  float ceilingY = 0;
};

// Every part given the same speed at once, in eight directions, from a walk to as fast as the
// physics lets a body go: it stays in the yard, or it is handed back and no longer counted.
TEST_F(Stray, AFigureFlungAnyWayAtAnySpeedStaysInTheYardOrIsReturned) {
  const float speeds[] = {15, 45, 100};
  for (int dir = 0; dir < 8; ++dir)
    for (float speed : speeds) {
      const float a = static_cast<float>(dir) * 0.7853982f;
      const engine::Vec2 v{std::cos(a) * speed, std::sin(a) * speed};
      SCOPED_TRACE("direction " + std::to_string(dir * 45) + " speed " + std::to_string(speed));
      game::CharacterControl* figure = Place({0, blocks->GetYMin() - blocks->offSet + 2.5f});
      ASSERT_NE(figure, nullptr);
      scene.Run(0.3f);
      for (auto* p : figure->gameObject().GetComponentsInChildren<game::CharacterPart>()) p->rb->SetVelocity(v);
      scene.Run(4);
      if (Listed(figure)) {
        EXPECT_TRUE(Inside(figure));
        figure->RemoveObject();
      }
      EXPECT_EQ(spawner->NumberOfCharacter, 0);
      EXPECT_TRUE(spawner->lstObject.empty());
    }
}

// A quick flick of the finger towards a top corner of the screen.
TEST_F(Stray, AFlickTowardsATopCornerKeepsTheFigureInTheYard) {
  for (float side : {-1.0f, 1.0f}) {
    game::CharacterControl* figure = Place({0, blocks->GetYMin() - blocks->offSet + 1.3f});
    ASSERT_NE(figure, nullptr);
    scene.Run(1);
    auto* body = figure->transform().Find("body-1");
    const engine::Vec2 at{body->position().x, body->position().y};
    const std::int64_t finger = scene.Press(at);
    scene.MoveTo(finger, {side * 12, 9}, 0.05f);
    scene.Release(finger);
    scene.Run(4);
    if (Listed(figure)) {
      EXPECT_TRUE(Inside(figure)) << "flicked to the " << (side < 0 ? "left" : "right");
      figure->RemoveObject();
    }
    EXPECT_EQ(spawner->NumberOfCharacter, 0);
    EXPECT_TRUE(spawner->lstObject.empty());
  }
}

TEST_F(Stray, WhatEndsFarOutsideGoesBackToItsPoolAndIsNoLongerCounted) {
  game::CharacterControl* kept = Place({-3, 0});
  game::CharacterControl* lost = Place({3, 0});
  ASSERT_TRUE(kept && lost);
  scene.Run(0.3f);
  ASSERT_EQ(spawner->NumberOfCharacter, 2);
  auto* pool = scene.Get<game::PoolManager>();
  const std::size_t idle = pool->IdleCount(PoolName::Character);
  lost->transform().SetPosition({-107, -472, 0});  // where a lost figure fell to, parts and all
  scene.Run(1);
  EXPECT_FALSE(lost->gameObject().activeSelf());
  EXPECT_FALSE(Listed(lost));
  EXPECT_TRUE(Listed(kept)) << "what is inside stays";
  EXPECT_EQ(spawner->NumberOfCharacter, 1);
  EXPECT_EQ(pool->IdleCount(PoolName::Character), idle + 1);
}

}  // namespace
