// deps: ry_stage game_ui engine_ui
// The interface's cost in the shipped play scene, a frame at a time, through the context's
// frame timing (the same figures as the F3 overlay): BM_PlayInterface/0 with the interface at
// rest, /1 with the powers panel sliding in and out (its button pressed every 24 frames).
// Counters per frame: interface_us (the interface system's hooks and its drawing), frame_us
// (the whole frame, interface included) and their ratio.
#include <benchmark/benchmark.h>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "stage/Stage.h"
#include "ui/CanvasManager.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kPressEvery = 24;

void BM_PlayInterface(benchmark::State& state) {
  const bool sliding = state.range(0) != 0;
  stage::Stage s;
  if (!s.error().empty()) {
    state.SkipWithError(s.error().c_str());
    return;
  }
  s.Get<game::CanvasManager>()->StartGame();
  s.Run(1);
  engine::UiSystem* ui = engine::UiSystem::Of(s.ctx);
  engine::GameObject* powers = s.Find("Canvas/GameUICanvas/Menu/PowerButton");
  engine::Button* press = powers ? powers->GetComponent<engine::Button>() : nullptr;
  if (!ui || (sliding && !press)) {
    state.SkipWithError("no interface or no powers button in the play scene");
    return;
  }
  s.ctx.SetFrameTiming(true);
  double interface = 0, frame = 0;
  long frames = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    if (sliding && frames % kPressEvery == 0) press->Press();
    s.ctx.Step(kDt);
    interface += s.ctx.SystemSeconds(*ui) + ui->drawSeconds();
    frame += s.ctx.lastFrameSeconds();
    ++frames;
  }
  const double n = frames > 0 ? static_cast<double>(frames) : 1;
  state.counters["interface_us"] = interface * 1e6 / n;
  state.counters["frame_us"] = frame * 1e6 / n;
  state.counters["interface_share"] = frame > 0 ? interface / frame : 0;
}
BENCHMARK(BM_PlayInterface)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
