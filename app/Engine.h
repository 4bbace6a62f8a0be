#pragma once
// Puts the engine libraries of this build into a context: input first (its frame starts
// before anything reads it), then physics, the interface, tweens, audio and, last, rendering,
// which draws and presents what the frame produced.
#include "Options.h"

namespace engine {
class Context;
}

namespace app {

void InstallEngine(engine::Context& ctx, const Options& options);

}  // namespace app
