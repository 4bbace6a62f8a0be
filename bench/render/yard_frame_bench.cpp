// deps: ry_stage engine_render
// The crowded yard drawn: 100 figures and 200 items of the shipped templates (the StressYard
// scenario: weapons, fire bottles, time bombs, crates and bullets in flight, all in view),
// settled for one second, headless at 1280 x 720.
//
//   BM_YardPrepare   the render preparation alone (sorting, transforming and batching what
//                    the world draws) of a still frame, Null backend
//   BM_YardFrame     the whole frame stepped, Null backend (physics, behaviours, rendering
//                    prepared and dropped)
//   BM_YardDraw      preparation and the offscreen twin's drawing of a still frame
// Counters: batches (device draw calls of the frame), quads, renderers drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/log.h"
#include "engine/render/render_system.h"
#include "stage/Stage.h"
#include "stage/StressYard.h"

namespace {

constexpr int kSettleFrames = 10;

struct Yard {
  stage::Stage s;
  scenarios::StressYard yard;
  explicit Yard(engine::RenderBackend backend) : s(scenarios::StressYardOptions({backend, 1280, 720})) {
    yard = scenarios::BuildStressYard(s);
    s.Step(kSettleFrames);
  }
  engine::RenderSystem& rs() { return *engine::RenderSystem::Of(s.ctx); }
};

void Report(benchmark::State& state, Yard& y) {
  const engine::FrameStats& st = y.rs().stats();
  state.counters["batches"] = static_cast<double>(st.batches);
  state.counters["quads"] = static_cast<double>(st.quads);
  state.counters["drawn"] = st.renderersDrawn;
  state.counters["figures"] = static_cast<double>(y.yard.figures.size());
  state.counters["items"] = static_cast<double>(y.yard.items.size()) + y.yard.bullets;
}

void BM_YardPrepare(benchmark::State& state) {
  Yard y(engine::RenderBackend::Null);
  for ([[maybe_unused]] auto _ : state) {
    y.rs().PrepareFrame();
    benchmark::DoNotOptimize(y.rs().worldList().vertices().data());
  }
  Report(state, y);
}
BENCHMARK(BM_YardPrepare)->Unit(benchmark::kMicrosecond);

// Capped so the fuses (5 s and more) have not run out when it ends.
void BM_YardFrame(benchmark::State& state) {
  Yard y(engine::RenderBackend::Null);
  for ([[maybe_unused]] auto _ : state) y.s.Step(1);
  Report(state, y);
}
BENCHMARK(BM_YardFrame)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_YardDraw(benchmark::State& state) {
  Yard y(engine::RenderBackend::Offscreen);
  for ([[maybe_unused]] auto _ : state) y.rs().Render();
  Report(state, y);
  // RY_YARD_SCREENSHOT=path.png keeps a picture of the frame timed.
  if (const char* shot = std::getenv("RY_YARD_SCREENSHOT")) y.rs().CaptureScreenshot(shot);
}
BENCHMARK(BM_YardDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("RY_LOG_QUIET", "1", 0);
  engine::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
