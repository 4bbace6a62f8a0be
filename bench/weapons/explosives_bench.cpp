// deps: ry_stage
// What a chain of blasts costs. On the shipped play scene (map, pools, spawner, sound manager,
// camera rig), 10 figures stand on the ground, loose guns lie about, and 40 grenades hang in a
// row across the map, each within reach of the next. The first one is set off: every blast is
// a broadcast that each enabled object on the bus answers (the figures with damage to every
// part and a push, the guns with a knock-back, the grenades within reach by going off in turn,
// inside the same broadcast), so the whole chain runs inside one call.
//
//   BM_Chain/<guns>   the chain alone (40 broadcasts, each heard by every listener) and, as
//                     the counter frame_ms, the frame that follows it (the bodies thrown, 40
//                     effects and 40 sounds started), with 0 to 1000 guns beside the 10 figures.
// The counters listeners (objects on the bus) and per_hearing_ns (the chain's time divided by
// 40 blasts x listeners) show how the chain grows with the number of objects that listen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"
#include "weapons/GrenadeWeapon.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFigures = 10;
constexpr int kGrenades = 40;
constexpr float kGround = -4;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Field {
  std::vector<game::GrenadeWeapon*> grenades;
};

// Clears the map and lays the field out again (pooled copies, re-initialised).
Field Lay(stage::Stage& s, int guns) {
  game::SpawnSystem* spawner = game::SpawnSystem::Instance();
  spawner->ClearAllObject();
  s.Run(0.1f);
  for (int i = 0; i < kFigures; ++i) s.Spawn(game::PoolName::Character, {-9 + 2.0f * i, kGround + 1.3f});
  const game::PoolName kinds[] = {game::PoolName::AK47, game::PoolName::Pistol, game::PoolName::Shotgun};
  for (int i = 0; i < guns; ++i)
    s.Spawn(kinds[i % 3], {-9 + 18.0f * static_cast<float>(i % 50) / 50, kGround + 0.3f + 0.4f * (i / 50)});
  Field f;
  for (int i = 0; i < kGrenades; ++i) {
    auto* g = dynamic_cast<game::GrenadeWeapon*>(s.Spawn(game::PoolName::Grenade, {-9 + 0.45f * i, 1}));
    if (!g) continue;
    // Held in place: only the chain sets them off.
    g->gameObject().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    f.grenades.push_back(g);
  }
  return f;
}

int Listeners() { return static_cast<int>(game::GameEvent::OnAOEDamage.Count()); }

void BM_Chain(benchmark::State& state) {
  const int guns = static_cast<int>(state.range(0));
  stage::Stage s({.parts = {"Camera Rig", "Map", "GameManager", "PoolManager", "PoolByID", "SpawnSystem",
                            "audio/SoundManager.json", "SpriteNumberSystem"}});
  s.Run(2.1f);  // past the sound manager's wake-up silence
  double chain = 0, frame = 0;
  int listeners = 0, went = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Field f = Lay(s, guns);
    listeners = Listeners();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    if (!f.grenades.empty()) f.grenades.front()->Explosive();
    const auto t1 = Clock::now();
    s.Step();
    const auto t2 = Clock::now();
    state.PauseTiming();
    chain += Ms(t0, t1);
    frame += Ms(t1, t2);
    went = 0;
    for (auto* g : f.grenades) went += g->UtilityState == game::UtilityState::Broken;
    s.Run(2);  // the effects back in the pool, the sound emitters free again
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["chain_ms"] = chain / n;
  state.counters["frame_ms"] = frame / n;
  state.counters["listeners"] = listeners;
  state.counters["went_off"] = went;
  state.counters["per_hearing_ns"] = chain / n * 1e6 / (kGrenades * static_cast<double>(listeners));
}
BENCHMARK(BM_Chain)->Arg(0)->Arg(100)->Arg(400)->Arg(1000)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
