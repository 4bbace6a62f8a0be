/*
 * Installs the clock first, then creates the queue if it is missing.
 */
#include "ads/AdSystems.h"

#include "ads/MainThreadQueue.h"
#include "mobileads/frame_clock.h"

namespace game {

void InstallAdSystems(engine::Context& ctx) {
  mobileads::FrameClock::Install(ctx);
  MainThreadQueue::Of(ctx);
}

}  // namespace game
