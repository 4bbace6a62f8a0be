#pragma once
// Drives the stand-in's clock by a context's frames: each frame, before anything else of the
// frame that comes after it, the clock moves on by the frame's unscaled time and the callbacks
// that became due are delivered (on the worker thread). So latencies and the headless
// duration of full-screen ads are counted in the game's own time: a headless run stepped
// faster than real time sees them at the same frames every run, and a paused game still sees
// its ads answer. Install it before the system that brings callbacks to the main thread, so
// that those callbacks are handled in the same frame.
#include "engine/system.h"

namespace engine {
class Context;
}

namespace mobileads {

class FrameClock : public engine::System {
 public:
  explicit FrameClock(engine::Context& ctx) : ctx_(ctx) {}
  // Back to real time.
  ~FrameClock() override;
  // The clock of `ctx`, added on first use.
  static FrameClock& Install(engine::Context& ctx);

  void BeginFrame() override;

 private:
  engine::Context& ctx_;
};

}  // namespace mobileads
