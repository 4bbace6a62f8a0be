// Placing by touch on the headless stage: the shipped play field, pools and templates; a tap
// goes through the real input path, the touch handler and the spawner.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "objects/ObjectCore.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"

namespace {

TEST(SpawnOnField, ATapInSpawnModePlacesTheSelectedShippedItemUnderTheFinger) {
  for (game::PoolName kind : {game::PoolName::Character, game::PoolName::Robot, game::PoolName::WoodenCrate,
                              game::PoolName::Grenade, game::PoolName::Axe, game::PoolName::Pistol}) {
    SCOPED_TRACE(static_cast<int>(kind));
    stage::Stage s(stage::FieldOptions());
    ASSERT_EQ(s.error(), "");
    s.Step();  // the play camera frames the yard in its first frame
    auto* spawner = s.Get<game::SpawnSystem>();
    s.gameManager()->State = game::Gameplay::Spawn;
    spawner->SetItem(kind);
    const engine::Vec2 at{1.5f, s.FloorTop() + 3};
    s.Tap(at);
    ASSERT_EQ(spawner->lstObject.size(), 1u);
    engine::GameObject* placed = spawner->lstObject.back().Get();
    ASSERT_NE(placed, nullptr);
    auto* core = placed->GetComponent<game::ObjectCore>();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->Id, kind);
    EXPECT_NEAR(placed->transform().position().x, at.x, 1e-3f) << "placed where the finger landed";
    EXPECT_NEAR(placed->transform().position().y, at.y, 0.01f) << "less the frame it has fallen since";
    EXPECT_EQ(spawner->GetItem(), kind) << "the selection stays for the next tap";
    EXPECT_EQ(spawner->NumberOfCharacter, game::SpawnSystem::IsCharacter(kind) ? 1 : 0);
  }
}

TEST(SpawnOnField, OutsideSpawnModeATapPlacesNothing) {
  for (game::Gameplay mode : {game::Gameplay::Ingame, game::Gameplay::Remove, game::Gameplay::Power}) {
    stage::Stage s(stage::FieldOptions());
    s.Step();
    auto* spawner = s.Get<game::SpawnSystem>();
    s.gameManager()->State = mode;
    spawner->SetItem(game::PoolName::WoodenCrate);
    s.Tap({0, s.FloorTop() + 3});
    EXPECT_TRUE(spawner->lstObject.empty()) << engine::EnumName(mode);
  }
}

}  // namespace
