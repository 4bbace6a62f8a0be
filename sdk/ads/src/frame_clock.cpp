#include "mobileads/frame_clock.h"

#include "engine/context.h"
#include "mobileads/simulator.h"

namespace mobileads {

FrameClock::~FrameClock() { Simulator::DriveClock(false); }

FrameClock& FrameClock::Install(engine::Context& ctx) {
  if (auto* c = ctx.GetSystem<FrameClock>()) return *c;
  Simulator::DriveClock(true);
  return ctx.AddSystem<FrameClock>(ctx);
}

void FrameClock::BeginFrame() {
  // A reset of the stand-in hands its clock back to real time; the next frame takes it again.
  Simulator::DriveClock(true);
  Simulator::AdvanceClock(ctx_.time().unscaledDeltaTime);
}

}  // namespace mobileads
