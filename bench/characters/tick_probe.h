// The figure benchmarks' clock and callgrind switches: a probe system that times the physics
// tick inside the whole frame, and toggles collection around the part being counted.
#pragma once

#include <valgrind/callgrind.h>

#include <chrono>

#include "engine/system.h"

namespace bench_figures {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

enum class Collect { None = -1, Raw = 0, Tick = 1, Frame = 2 };

// Toggles callgrind's collection on and off around the measured parts (a no-op natively).
inline void Toggle(Collect what, Collect now) {
  if (what == now) CALLGRIND_TOGGLE_COLLECT;
}

// Stamps the frame's phases: BeginFrame (the last system's, before the starts and the fixed
// step) opens the physics tick, FixedStep (after the physics system's) closes it.
class Probe : public engine::System {
 public:
  Collect collect = Collect::None;
  bool measuring = false;
  double tick = 0;
  void BeginFrame() override {
    if (!measuring) return;
    open_ = true;
    Toggle(collect, Collect::Tick);
    t0_ = Clock::now();
  }
  void FixedStep(float) override {
    if (!open_) return;
    tick += Seconds(t0_, Clock::now());
    Toggle(collect, Collect::Tick);
    open_ = false;
  }

 private:
  Clock::time_point t0_;
  bool open_ = false;
};

}  // namespace bench_figures
