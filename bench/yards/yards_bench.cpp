// deps: ry_stage game_yards
// Saving and loading a yard of 10 figures and 100 items on the shipped play scene: the capture
// and the atomic write, the read and check of the file, and the whole load (clearing the yard,
// taking every object from its pool again and putting back every body, over the frames a
// load takes). The file's size is the counter "bytes".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "common/temp_dir.h"
#include "engine/log.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"
#include "ui/CanvasManager.h"
#include "yards/YardFormat.h"
#include "yards/YardScene.h"
#include "yards/YardSlots.h"
#include "yards/YardSystem.h"

namespace {

using game::PoolName;

constexpr PoolName kItems[] = {PoolName::AK47,       PoolName::Shotgun,  PoolName::Pistol,    PoolName::AR15,
                               PoolName::Sniper,     PoolName::Bow,      PoolName::Axe,       PoolName::Hammer,
                               PoolName::IceSword,   PoolName::Katarina, PoolName::Excalibur, PoolName::Trident,
                               PoolName::WoodenCrate};

struct Yard {
  std::unique_ptr<stage::Stage> stage;
  testing_support::TempDir dir;
  game::YardSystem* yards = nullptr;
  std::string file;
};

// The play scene with 10 figures and 100 items, settled for a second, and saved once.
Yard& Filled() {
  static Yard* y = [] {
    engine::Log::SetEcho(false);
    auto* p = new Yard;  // lives for the program
    Yard& made = *p;
    made.stage = std::make_unique<stage::Stage>();
    stage::Stage& s = *made.stage;
    if (auto* canvas = game::CanvasManager::Instance()) canvas->SelectCanvas("Game");
    game::SpawnSystem* spawner = game::SpawnSystem::Instance();
    const float floor = s.FloorTop();
    for (int i = 0; i < 10; ++i)
      spawner->SpawnWithId({-8.5f + 1.9f * static_cast<float>(i), floor + 1.3f, 0},
                           static_cast<PoolName>(static_cast<int>(PoolName::Character) + i % 3));
    for (int i = 0; i < 100; ++i)
      spawner->SpawnWithId(
          {-8.5f + 1.7f * static_cast<float>(i % 10), floor + 4 + 1.2f * static_cast<float>(i / 10), 0},
          kItems[i % std::size(kItems)]);
    s.Run(1);
    made.yards = game::YardSystem::Instance();
    made.yards->UseFolder(made.dir.str());
    made.file = made.yards->Save("bench");
    return p;
  }();
  return *y;
}

void BM_SaveYard(benchmark::State& state) {
  Yard& y = Filled();
  std::string file, error;
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (!game::SaveYardSlot(y.dir.str(), game::CaptureYard(y.stage->ctx), "bench", file, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  state.counters["objects"] = static_cast<double>(y.stage->Get<game::SpawnSystem>()->lstObject.size());
}
BENCHMARK(BM_SaveYard)->Unit(benchmark::kMillisecond);

void BM_ReadYardFile(benchmark::State& state) {
  Yard& y = Filled();
  for (auto _ : state) {
    game::YardRead r = game::ReadYardFile(y.file);
    if (!r.ok) {
      state.SkipWithError(r.reason.c_str());
      return;
    }
    benchmark::DoNotOptimize(r.yard);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(y.file));
}
BENCHMARK(BM_ReadYardFile)->Unit(benchmark::kMillisecond);

void BM_LoadYard(benchmark::State& state) {
  Yard& y = Filled();
  int frames = 0;
  for (auto _ : state) {
    if (!y.yards->Load(y.file)) {
      state.SkipWithError("the yard does not load");
      return;
    }
    frames = 0;
    while (y.yards->Loading() && frames < 120) {
      y.stage->Step();
      ++frames;
    }
  }
  state.counters["frames"] = frames;
  state.counters["objects"] = static_cast<double>(y.stage->Get<game::SpawnSystem>()->lstObject.size());
}
BENCHMARK(BM_LoadYard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
