// deps: game_spawn game_objects game_core engine_core
// The named pool's reuse path and the area-blast broadcast, which an explosion raises once and
// every placed object answers.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/GameEvent.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "objects/ObjectCore.h"
#include "spawn/PoolManager.h"
#include "spawn/RegisterSpawn.h"

namespace {

// A pool whose one registration is an in-memory template, with an ObjectCore or bare.
game::PoolManager* MakePool(engine::Context& ctx, bool withCore) {
  engine::Json templ = {{"name", "Grenade"}, {"components", engine::Json::array()}};
  if (withCore) templ["components"].push_back({{"type", "ObjectCore"}});
  engine::LoadResult t = engine::Loader::LoadTemplate(ctx, templ, "Grenade.json");
  if (!t.ok()) return nullptr;
  // Registrations are read when the behaviour wakes, so they are set while its object sleeps.
  engine::GameObject* host = engine::GameObject::Create("PoolManager");
  host->SetActive(false);
  auto* pool = host->AddComponent<game::PoolManager>();
  pool->otherPool.emplace_back(game::PoolName::Grenade, game::PoolTemplate(t.roots.front()), 2000);
  host->SetActive(true);
  return pool;
}

void BM_PopAndPush1000PooledCopies(benchmark::State& state) {
  engine::Log::SetEcho(false);
  game::RegisterCore();
  game::RegisterSpawn();
  engine::Context ctx;
  game::PoolManager* pool = MakePool(ctx, state.range(0) != 0);
  if (!pool) {
    state.SkipWithError("no pool");
    return;
  }
  std::vector<engine::GameObject*> out(1000);
  // The first round makes the copies; the timed rounds only reuse them.
  for (auto*& go : out) go = pool->PopPool(game::PoolName::Grenade, engine::Vec3{1, 2, 0}, 0);
  for (auto* go : out) pool->PushPool(go, game::PoolName::Grenade);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    for (auto*& go : out) go = pool->PopPool(game::PoolName::Grenade, engine::Vec3{1, 2, 0}, 0);
    for (auto* go : out) pool->PushPool(go, game::PoolName::Grenade);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
// 0: bare copies (the pool's own cost); 1: copies with an ObjectCore, whose five bus
// subscriptions join and leave on every pop and push.
BENCHMARK(BM_PopAndPush1000PooledCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AreaBlastOver500Objects(benchmark::State& state) {
  engine::Log::SetEcho(false);
  game::RegisterCore();
  game::RegisterSpawn();
  engine::Context ctx;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Item");
    const int row = i / 25;  // a grid of 25 columns
    const int column = i % 25;
    go->transform().SetPosition({static_cast<float>(column) - 12, static_cast<float>(row) - 10, 0});
    go->AddComponent<game::ObjectCore>();
  }
  for (auto _ : state)  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    game::GameEvent::OnAOEDamageMethod({0, 0, 0}, 8, 100, game::ParticleType::None);
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_AreaBlastOver500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
