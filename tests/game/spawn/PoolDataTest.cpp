// The play scene's pool registrations (data/pools/Pools.json).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Registration.h"
#include "core/GameEvent.h"
#include "core/RegisterCore.h"
#include "engine/application.h"
#include "engine/context.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "spawn/PoolByID.h"
#include "spawn/PoolManager.h"
#include "spawn/RegisterSpawn.h"
#include "spawn/SpawnSystem.h"

namespace {

using game::PoolName;

constexpr const char* kFile = "pools/Pools.json";

// A failed read marks the test as failed but does not stop it, because the fatal assertions of
// gtest cannot be used in a function that returns a value.
engine::Json ReadRegistrations() {
  engine::Json doc;
  std::string error;
  EXPECT_TRUE(engine::Loader::ReadJsonFile(engine::Application::dataPath() + "/" + kFile, doc, error)) << error;
  return doc;
}

TEST(PoolData, EveryKindIsRegisteredOnceUnderItsOwnNameWithEffectsApart) {
  game::RegisterSpawn();
  // The kinds that belong in "effectPool"; any kind not named here is expected in "otherPool", so
  // a new effect has to be added to this set as well.
  const std::set<PoolName> effects = {
      PoolName::BloodSprayShort,           PoolName::MuzzleFlashSpikyRed, PoolName::BulletExplosionRed,
      PoolName::BloodExplosionDirectional, PoolName::TorchFireRed,        PoolName::RocketExplosionRed,
      PoolName::ClusterExplosionRed,       PoolName::TorchIceBlue,        PoolName::IceBroker};
  engine::Json doc = ReadRegistrations();
  std::map<PoolName, int> seen;
  for (const char* list : {"effectPool", "otherPool"}) {
    ASSERT_TRUE(doc[list].is_array()) << list;
    for (const auto& e : doc[list]) {
      std::optional<PoolName> kind = game::ParsePoolName(e["poolName"].get<std::string>());
      ASSERT_TRUE(kind) << e.dump();
      ++seen[*kind];
      // Copies carry their template's name, and a copy handed back without a kind is found by it.
      EXPECT_EQ(e["poolRef"], e["poolName"]);
      EXPECT_GT(e["poolSize"].get<int>(), 0) << e.dump();
      // Both sides are truth values that must agree: IceBroker listed in "otherPool" gives true
      // against false and fails, and so does Bow listed in "effectPool".
      EXPECT_EQ(effects.count(*kind) == 1, std::string(list) == "effectPool") << e.dump();
    }
  }
  // Looking up an absent kind inserts a zero, so a missing entry reads 0 and a doubled one 2, and
  // both fail. The loop ends at Bow; a kind numbered after it would need a new bound.
  for (int k = 1; k <= static_cast<int>(PoolName::Bow); ++k)
    EXPECT_EQ(seen[static_cast<PoolName>(k)], 1) << game::PoolNameText(static_cast<PoolName>(k));
  // Room for the ten living figures of the spawner plus the dead ones still lying there.
  for (PoolName figure : {PoolName::Character, PoolName::Zombie, PoolName::Robot})
    for (const auto& e : doc["otherPool"]) {
      if (e["poolName"] == game::PoolNameText(figure)) {
        // Strictly more, so 11 is the smallest size that passes. The 10 goes with the spawner's
        // MaxNumberOfCharacter checked in the last test, and the two should change together.
        EXPECT_GT(e["poolSize"].get<int>(), 10);
      }
    }
}

TEST(PoolData, ThePoolUsesEveryEntryWhoseTemplateExistsAndNamesEachMissingOneOnce) {
  app::RegisterAll();  // the registered templates use every type of the build
  engine::Log::Clear();
  engine::Context ctx;
  // A scene with nothing but the pool manager, so the warnings counted below can be matched one to
  // one with its registrations.
  engine::Json doc = {
      {"objects", engine::Json::array({{{"name", "PoolManager"},
                                        {"components", {{{"type", "PoolManager"}, {"registrations", kFile}}}}}})}};
  engine::LoadResult r = engine::Loader::LoadScene(ctx, doc, "pools.json");
  ASSERT_TRUE(r.ok()) << r.error;
  auto* pool = r.roots.front()->GetComponent<game::PoolManager>();

  std::size_t present = 0, missing = 0;
  engine::Json regs = ReadRegistrations();
  for (const char* list : {"effectPool", "otherPool"})
    for (const auto& e : regs[list]) {
      const std::string name = e["poolRef"].get<std::string>();
      if (ctx.templates().Exists(name)) {
        ++present;
        // The template name can be parsed as a kind because the data keeps poolRef equal to
        // poolName, which the test above checks.
        EXPECT_NE(pool->GetTemplateByName(*game::ParsePoolName(name)), nullptr) << name;
      } else {
        ++missing;
        EXPECT_TRUE(engine::Log::Contains("no template named '" + name + "'")) << name;
      }
    }
  // Each entry falls on one side: of 40 entries with 3 templates absent, 37 would be registered
  // and exactly 3 warnings logged. A repeated or unrelated warning breaks the second count.
  EXPECT_EQ(pool->Registrations().size(), present);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), missing);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// The play scene's objects of this subsystem, taken from data/scenes/Ingame.json as it ships.
TEST(PoolData, ThePlaySceneObjectsLoadFromData) {
  app::RegisterAll();  // the registered templates use every type of the build
  engine::Log::Clear();
  engine::Context ctx;
  engine::Json scene;
  std::string error;
  ASSERT_TRUE(engine::Loader::ReadJsonFile(engine::Application::dataPath() + "/scenes/Ingame.json", scene, error))
      << error;
  engine::Json objects = engine::Json::array();
  for (const auto& o : scene["objects"])
    for (const auto& c : o.value("components", engine::Json::array()))
      if (const std::string type = c.value("type", "");
          type == "PoolManager" || type == "PoolByID" || type == "SpawnSystem")
        objects.push_back(o);
  // The count alone would also accept two objects of one type and none of another; the instance
  // checks below settle that each type is there.
  ASSERT_EQ(objects.size(), 3u) << "the play scene carries one pool manager, one pool index and one spawner";
  engine::LoadResult r = engine::Loader::LoadScene(ctx, {{"objects", objects}}, "Ingame.json");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(game::PoolManager::HasInstance());
  EXPECT_TRUE(game::PoolByID::HasInstance());
  ASSERT_TRUE(game::SpawnSystem::HasInstance());
  EXPECT_EQ(game::SpawnSystem::Instance()->MaxNumberOfCharacter, 10);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
