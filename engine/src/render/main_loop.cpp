#include "engine/render/main_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/application.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/render_system.h"

namespace engine {

long long RunMainLoop(Context& ctx, const MainLoopOptions& o) {
  using Clock = std::chrono::steady_clock;
  RenderSystem* rs = RenderSystem::Of(ctx);
  // The display paces a window with vsync; everything else paces itself. A driver may accept
  // vsync and ignore it (a virtual screen, some laptops): when a whole second of frames comes
  // in under half the budget each, the loop paces itself from then on.
  bool displayPaced = rs && rs->displayPaced();
  int quickFrames = 0;
  const double frameBudget = o.targetFrameRate > 0 ? 1.0 / o.targetFrameRate : 0.0;
  auto last = Clock::now();
  long long frames = 0;
  while (!Application::quitRequested() && (o.maxFrames <= 0 || frames < o.maxFrames)) {
    auto frameStart = Clock::now();
    if (rs) rs->PollEvents();
    if (Application::quitRequested()) break;
    float dt;
    if (o.fixedFrameTime > 0) {
      dt = o.fixedFrameTime;
    } else {
      dt = static_cast<float>(std::chrono::duration<double>(frameStart - last).count());
      // The first frame, and a frame after a stall (a dragged window), count as one budget.
      if (frames == 0 || dt <= 0) dt = static_cast<float>(frameBudget > 0 ? frameBudget : 1.0 / 60.0);
    }
    last = frameStart;
    ctx.Step(dt);
    ++frames;
    if (o.afterFrame) o.afterFrame(frames);
    if (displayPaced && frameBudget > 0) {
      const double took = std::chrono::duration<double>(Clock::now() - frameStart).count();
      quickFrames = took < 0.5 * frameBudget ? quickFrames + 1 : 0;
      if (quickFrames >= static_cast<int>(1.0 / frameBudget)) {
        displayPaced = false;
        Log::Info("The display does not pace frames; the game paces itself at " +
                  std::to_string(static_cast<int>(o.targetFrameRate)) + " frames a second");
      }
    }
    if (o.pace && !displayPaced && frameBudget > 0) {
      auto next = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameBudget));
      std::this_thread::sleep_until(next);
    }
  }
  return frames;
}

}  // namespace engine
