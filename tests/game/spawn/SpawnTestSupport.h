#pragma once
// A fresh context over a data folder of its own (templates written by the test), with the core
// and the spawn subsystem registered, a tween system, a clean log, and a recorder of the
// pool's bus events. Its templates are the test's own (a Probe counts a copy's wake-ups, which
// no shipped template can): these are tests of the pool's rules; shipped items placed on the
// shipped field are SpawnOnFieldTest's, on the headless stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "core/GameEvent.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "engine/tween/tween_system.h"
#include "spawn/PoolManager.h"
#include "spawn/RegisterSpawn.h"

namespace spawn_test {

// Counts its enables, so a test sees when a copy wakes.
class Probe : public engine::Behaviour {
 public:
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  const char* TypeName() const override { return "Probe"; }
};

// Joins OnCreateObject and OnRemoveObject for its lifetime and records what they carry.
class PoolEvents {
 public:
  PoolEvents() {
    game::GameEvent::OnCreateObject += game::GameEvent::CreateObject::Callable(
        this, &kCreate, [this](engine::GameObject* go) { created.emplace_back(go); });
    game::GameEvent::OnRemoveObject += game::GameEvent::RemoveObject::Callable(
        this, &kRemove, [this](engine::GameObject* go) { removed.emplace_back(go); });
  }
  ~PoolEvents() {
    game::GameEvent::OnCreateObject -= game::GameEvent::CreateObject::Callable(this, &kCreate, nullptr);
    game::GameEvent::OnRemoveObject -= game::GameEvent::RemoveObject::Callable(this, &kRemove, nullptr);
  }
  PoolEvents(const PoolEvents&) = delete;
  PoolEvents& operator=(const PoolEvents&) = delete;

  std::vector<engine::Ref<engine::GameObject>> created, removed;

 private:
  static inline char kCreate = 0, kRemove = 0;
};

inline engine::ContextOptions OptionsFor(const testing_support::TempDir& dir) {
  engine::ContextOptions o;
  o.dataDir = dir.str();
  return o;
}

class SpawnTest : public ::testing::Test {
 protected:
  SpawnTest() : ctx(OptionsFor(dir)) {
    game::RegisterCore();
    game::RegisterSpawn();
    engine::RegisterComponent<Probe>("Probe");
    engine::Log::Clear();
    engine::TweenSystem::Install(ctx);
  }

  // A template file data/templates/<name>.json whose root carries a Probe.
  void WriteTemplate(const std::string& name, const std::string& tag = "Untagged") {
    dir.Write("templates/" + name + ".json",
              R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [{"type": "Probe"}]})");
    ctx.templates().Rescan();
  }

  // A PoolManager built from scene data: `component` is the PoolManager's JSON.
  game::PoolManager* MakePool(const engine::Json& component) {
    engine::Json comp = component;
    comp["type"] = "PoolManager";
    engine::Json doc = {{"objects", engine::Json::array({{{"name", "PoolManager"}, {"components", {comp}}}})}};
    engine::LoadResult r = engine::Loader::LoadScene(ctx, doc, "pools.json");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? r.roots.front()->GetComponent<game::PoolManager>() : nullptr;
  }

  static engine::Json Entry(const std::string& kind, const std::string& templ, int cap) {
    return {{"poolName", kind}, {"poolRef", templ}, {"poolSize", cap}};
  }

  static bool Logged(engine::LogLevel level, const std::string& needle) {
    for (auto& e : engine::Log::Entries())
      if (e.level == level && e.text.find(needle) != std::string::npos) return true;
    return false;
  }

  testing_support::TempDir dir;
  engine::Context ctx;
};

}  // namespace spawn_test
