// A yard saved to a file and loaded into a fresh game is the same yard: the same scene summary
// (every placed object's kind, place and state, every body part's hit points, state and
// element), the same tools, fuses and mines, and the same figure count; and two games loaded
// from the same file run on alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/temp_dir.h"
#include "engine/physics/rigidbody2d.h"
#include "game/tools/ToolStage.h"
#include "input/session/StateDump.h"
#include "weapons/LandMineWeapon.h"
#include "weapons/TimeGenadeWeapon.h"
#include "yards/YardFormat.h"
#include "yards/YardScene.h"
#include "yards/YardSystem.h"

namespace {

using engine::Json;
using tools_test::kGroundTop;

std::vector<engine::GameObject*> Listed(game::SpawnSystem& spawner) {
  std::vector<engine::GameObject*> out;
  for (const auto& ref : spawner.lstObject)
    if (engine::GameObject* go = ref.Get(); go && go->activeInHierarchy()) out.push_back(go);
  return out;
}

// The scene summary of a stage, without its clock.
Json Summary(tools_test::ToolStage& s) {
  Json d = game::BuildStateDump(s.ctx, Listed(*s.spawner));
  d.erase("frame");
  d.erase("time");
  d["counter"] = s.spawner->NumberOfCharacter;
  return d;
}

// Equal, numbers within `tolerance`; the first difference in `where`.
bool Same(const Json& a, const Json& b, double tolerance, std::string& where, const std::string& at = "") {
  if (a.is_number() && b.is_number()) {
    if (std::abs(a.get<double>() - b.get<double>()) <= tolerance) return true;
    where = at + ": " + a.dump() + " vs " + b.dump();
    return false;
  }
  if (a.type() != b.type() || a.size() != b.size()) {
    where = at + ": " + a.dump().substr(0, 200) + " vs " + b.dump().substr(0, 200);
    return false;
  }
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !Same(it.value(), b[it.key()], tolerance, where, at + "/" + it.key())) {
        if (where.empty()) where = at + "/" + it.key() + " missing";
        return false;
      }
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i], tolerance, where, at + "/" + std::to_string(i))) return false;
    return true;
  }
  if (a == b) return true;
  where = at + ": " + a.dump() + " vs " + b.dump();
  return false;
}

game::CharacterPart& Part(game::ObjectCore* figure, const std::string& name) {
  return *figure->transform().Find(name)->gameObject().GetComponent<game::CharacterPart>();
}

// A fresh play scene whose yards live in `folder`, with the yard of `file` loaded.
void LoadInto(tools_test::ToolStage& s, const std::string& file) {
  game::YardSystem* yards = game::YardSystem::Instance();
  ASSERT_NE(yards, nullptr);
  yards->UseFolder(std::filesystem::path(file).parent_path().string());
  ASSERT_TRUE(yards->Load(file));
  for (int i = 0; i < 60 && yards->Loading(); ++i) s.Step();
  ASSERT_FALSE(yards->Loading());
}

TEST(YardRoundTrip, SavedAndLoadedIntoAFreshGameIsTheSameYardAndRunsOnAlike) {
  testing_support::TempDir dir;
  std::string file;
  Json before, beforeYard;
  {
    tools_test::ToolStage a;
    a.gm->Map = game::GameMap::Autumn;
    auto* human = a.Figure(-6);
    auto* zombie = a.spawner->SpawnWithId({-2, kGroundTop + 1.3f, 0}, game::PoolName::Zombie);
    auto* robot = a.spawner->SpawnWithId({2, kGroundTop + 1.3f, 0}, game::PoolName::Robot);
    a.Spawn(game::PoolName::Pistol, {4, kGroundTop + 0.5f});
    a.Spawn(game::PoolName::Katarina, {5, kGroundTop + 0.5f});
    a.Spawn(game::PoolName::WoodenCrate, {7, kGroundTop + 1});
    auto* mine = a.Spawn(game::PoolName::LandMine, {-8, kGroundTop + 0.5f});
    auto* bomb = a.Spawn(game::PoolName::TimeBomb, {0, kGroundTop + 0.5f});
    a.Run(1.5f);
    ASSERT_TRUE(mine->gameObject().GetComponent<game::LandMineWeapon>()->IsActive) << "the mine arms on the ground";
    // A half-dead human: the head below half, an arm dead and off its joint, a leg gone.
    Part(human, "head").CaculateDamage(80, engine::Vec3{1, 0, 0});
    Part(human, "lower-arm-L").CaculateDamage(110, engine::Vec3{1, 0, 0});
    Part(human, "lower-leg-R").CaculateDamage(400, engine::Vec3{1, 0, 0});
    Part(human, "body-1").AddPower(game::PowerType::Fire, 4);
    // A spear thrown from the side at the first living figure, the human: it sticks in an arm.
    auto* spear = a.Spawn(game::PoolName::Aquila, {-4.2f, kGroundTop + 1.3f});
    Part(zombie, "body-1").AddPower(game::PowerType::Ice, 0);
    // A rope from the robot's body up to the sky.
    const engine::Vec3 chest = robot->GetPosition();
    ASSERT_NE(a.Place("Rope", chest, chest + engine::Vec3{0, 3, 0}), nullptr);
    a.gm->State = game::Gameplay::Ingame;
    a.Run(1.0f);
    ASSERT_GT(bomb->gameObject().GetComponent<game::TimeGenadeWeapon>()->TimeLeft(), 1.5f);
    ASSERT_TRUE(spear->transform().parent() && spear->transform().IsChildOf(&human->transform()))
        << "the spear sticks in the human";

    game::YardSystem* yards = game::YardSystem::Instance();
    ASSERT_NE(yards, nullptr);
    yards->UseFolder(dir.str());
    file = yards->Save("Test yard");
    ASSERT_FALSE(file.empty());
    before = Summary(a);
    beforeYard = game::CaptureYard(a.ctx);
    EXPECT_EQ(beforeYard["tools"].size(), 1u);
    EXPECT_EQ(before["tools"].size(), 1u) << "the summary lists the rope";
    ASSERT_TRUE(beforeYard["objects"][8].contains("stuck"));
    EXPECT_EQ(beforeYard["objects"][8]["stuck"]["object"], 0);
    EXPECT_EQ(before["counter"], 3);
  }
  const game::YardRead read = game::ReadYardFile(file);
  ASSERT_TRUE(read.ok) << read.reason;
  EXPECT_EQ(read.yard["format"], game::kYardFormat);
  EXPECT_EQ(read.yard["name"], "Test yard");

  // Two fresh games from the same file, one after the other (one stage lives at a time).
  Json loaded[2], later[2];
  for (int i = 0; i < 2; ++i) {
    tools_test::ToolStage s;
    LoadInto(s, file);
    loaded[i] = Summary(s);
    if (i == 0) {
      std::string where;
      Json yard = game::CaptureYard(s.ctx);
      EXPECT_TRUE(Same(beforeYard["tools"], yard["tools"], 1e-4, where)) << where;
      EXPECT_EQ(yard["map"], "Autumn");
      EXPECT_NEAR(yard["objects"][7]["fuse"].get<double>(), beforeYard["objects"][7]["fuse"].get<double>(), 1e-4);
      EXPECT_EQ(yard["objects"][6]["armed"], true);
      // The spear is in the same part of the human, at the same place in it.
      EXPECT_TRUE(Same(beforeYard["objects"][8]["stuck"], yard["objects"][8]["stuck"], 1e-4, where)) << where;
      EXPECT_EQ(yard["objects"][8]["state"], "Broken");
    }
    s.Run(5);
    later[i] = Summary(s);
  }
  std::string where;
  EXPECT_TRUE(Same(before, loaded[0], 1e-4, where)) << where;
  EXPECT_TRUE(Same(later[0], later[1], 1e-4, where)) << where;
  EXPECT_EQ(tools_test::ToolStage::Errors(), "");
}

}  // namespace
