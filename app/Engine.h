#pragma once
// Puts the engine libraries of this build into a context: input first (its frame starts
// before anything reads it), then physics, the interface, tweens, audio and, last, rendering,
// which draws and presents what the frame produced. Downloads go through the network only in a
// windowed game.
#include "Options.h"
#include "engine/audio/audio_system.h"
#include "engine/render/render_system.h"

namespace engine {
class Context;
}

namespace app {

// As the command line asks: a window, or headless (no drawing, silent audio, no network).
void InstallEngine(engine::Context& ctx, const Options& options);
// With a render and audio set-up of the caller's (the test stage draws off screen).
void InstallEngine(engine::Context& ctx, const engine::RenderOptions& render, engine::AudioBackend audio);

}  // namespace app
