// deps: ry_stage game_weapons
// What projectiles in flight cost a frame, their sweeps included. The shipped play scene on
// the headless stage (map with its walls and floor, pools, spawner) holds 10 standing figures
// spread over the floor; `n` bullets (the shipped "Bullet", 40 units a second) cross it at
// heights from the floor to well above the heads, and each one that met something (a figure,
// a wall) is launched again from a wall at once, so `n` are always in flight; in the second
// form they all pass over the heads and meet only the walls, which leaves the flight and the
// sweep alone. The frames of the field alone are timed first in the same run.
//
//   frame_ms            one frame with the projectiles
//   base_frame_ms       one frame of the same field without them
//   us_per_projectile   (frame - base) / n, per frame: the sweep, the move, the hits they make
//   hits_per_frame      projectiles that met something and were launched again
//   figures             living at the end (the rounds carry no damage: the field stays full)
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/game_object.h"
#include "engine/templates.h"
#include "spawn/PoolByID.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"
#include "weapons/GunBullet.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFigures = 10;
constexpr int kBaseFrames = 120;
constexpr float kSpeed = 40;

struct Field {
  stage::Stage s{{.parts = {"Camera Rig", "Map", "GameManager", "PoolManager", "PoolByID", "SpawnSystem"}}};
  std::mt19937 rng{7};
  const engine::GameObject* templ = nullptr;
  float floor = 0;

  Field() {
    floor = s.FloorTop();
    for (int i = 0; i < kFigures; ++i)
      s.Spawn(game::PoolName::Character, {-8.0f + 16.0f * static_cast<float>(i) / (kFigures - 1), floor + 1.3f});
    s.Run(2);
    templ = s.ctx.templates().Get("Bullet");
  }

  // From one wall towards the other, at a height between the floor and 3 units above heads,
  // or only above the heads (`over`).
  bool over = false;
  void Launch(game::GunBullet* b) {
    std::uniform_real_distribution<float> height(floor + (over ? 2.6f : 0.1f), floor + 5);
    const bool right = rng() & 1;
    const float y = height(rng);
    b->Init({right ? -9.5f : 9.5f, y, 0}, {right ? 1.0f : -1.0f, 0, 0}, 0, right ? 0 : 180, kSpeed);
  }
};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_ProjectilesInFlight(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Field f;
  f.over = state.range(1) != 0;
  const auto t0 = Clock::now();
  f.s.Step(kBaseFrames);
  const double base = Seconds(t0, Clock::now()) / kBaseFrames;

  game::PoolByID* pool = game::PoolByID::Instance();
  std::vector<game::GunBullet*> bullets;
  for (int i = 0; i < n; ++i)
    if (auto* b = pool->GetFromPool<game::GunBullet>(f.templ, engine::Vec3{}, 0)) {
      f.Launch(b);
      bullets.push_back(b);
    }
  int relaunched = 0;
  const auto t1 = Clock::now();
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (game::GunBullet*& b : bullets)
      if (!b->gameObject().activeSelf()) {
        // The pool hands back the first idle copy: the same one, or another just as good.
        b = pool->GetFromPool<game::GunBullet>(f.templ, engine::Vec3{}, 0);
        f.Launch(b);
        ++relaunched;
      }
    f.s.Step(1);
    ++frames;
  }
  const double frame = Seconds(t1, Clock::now()) / static_cast<double>(frames);
  state.counters["frame_ms"] = frame * 1e3;
  state.counters["base_frame_ms"] = base * 1e3;
  state.counters["figures"] = game::SpawnSystem::Instance()->NumberOfCharacter;
  state.counters["hits_per_frame"] = static_cast<double>(relaunched) / static_cast<double>(frames);
  if (n > 0) state.counters["us_per_projectile"] = (frame - base) / n * 1e6;
}
// {projectiles, only above the heads}
BENCHMARK(BM_ProjectilesInFlight)
    ->Args({0, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
