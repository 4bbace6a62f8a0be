#pragma once
// The executable's main loop: poll the window's events (the input system's hook sees each),
// step the context by the real time since the last frame (or a fixed frame time), which runs
// the fixed physics steps, the behaviours, rendering and presenting. With vsync the present
// waits for the display, so one frame runs per refresh; without it the loop sleeps to
// targetFrameRate.
#include <functional>

namespace engine {

class Context;

struct MainLoopOptions {
  int maxFrames = 0;                                // 0: until Application::Quit or the window closes
  float fixedFrameTime = 0;                         // > 0: every frame advances by this (reproducible runs)
  float targetFrameRate = 60;                       // pacing when the display does not pace (headless, no vsync)
  bool pace = true;                                 // false: run frames back to back (tools that only want output)
  std::function<void(long long frame)> afterFrame;  // after each frame has been stepped
};

// Returns the number of frames run.
long long RunMainLoop(Context& ctx, const MainLoopOptions& options = {});

}  // namespace engine
