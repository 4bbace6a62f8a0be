#include "Engine.h"

#include "engine/context.h"

#if defined(RY_HAVE_ENGINE_INPUT) && __has_include("engine/input/input_system.h")
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#define RY_USE_INPUT 1
#endif
#if defined(RY_HAVE_ENGINE_PHYSICS) && __has_include("engine/physics/physics_system.h")
#include "engine/physics/physics_system.h"
#define RY_USE_PHYSICS 1
#endif
#if defined(RY_HAVE_ENGINE_UI) && __has_include("engine/ui/ui_system.h")
#include "engine/ui/ui_system.h"
#define RY_USE_UI 1
#endif
#if defined(RY_HAVE_ENGINE_TWEEN) && __has_include("engine/tween/tween_system.h")
#include "engine/tween/tween_system.h"
#define RY_USE_TWEEN 1
#endif
#if defined(RY_HAVE_ENGINE_AUDIO) && __has_include("engine/audio/audio_system.h")
#include "engine/audio/audio_system.h"
#define RY_USE_AUDIO 1
#endif
#if defined(RY_HAVE_ENGINE_RENDER) && __has_include("engine/render/render_system.h")
#include <SDL.h>

#include "engine/render/render_system.h"
#define RY_USE_RENDER 1
#endif

namespace app {

void InstallEngine(engine::Context& ctx, const Options& options) {
#ifdef RY_USE_INPUT
  engine::InputSystem& input = engine::InputSystem::Install(ctx);
#endif
#ifdef RY_USE_PHYSICS
  engine::InstallPhysics(ctx);
#endif
#ifdef RY_USE_UI
  engine::UiSystem::Install(ctx);
#endif
#ifdef RY_USE_TWEEN
  engine::TweenSystem::Install(ctx);
#endif
#ifdef RY_USE_AUDIO
  engine::AudioSystem::Install(ctx, options.headless ? engine::AudioBackend::Silent : engine::AudioBackend::Device);
#endif
#ifdef RY_USE_RENDER
  engine::RenderOptions ro;
  ro.backend = options.headless ? engine::RenderBackend::Null : engine::RenderBackend::Window;
  ro.width = options.width;
  ro.height = options.height;
  ro.fullscreen = options.fullscreen;
  engine::RenderSystem& render = engine::RenderSystem::Install(ctx, ro);
  engine::Context* c = &ctx;
  engine::RenderSystem* r = &render;
#ifdef RY_USE_INPUT
  engine::InputSystem* in = &input;
  engine::ScreenMapping mapping{[r](float x, float y) { return r->WindowPointToScreen(x, y); },
                                [r](float x, float y) { return r->NormalizedToScreen(x, y); }};
#endif
  render.SetEventHook([=](const SDL_Event& e) {
#ifdef RY_USE_INPUT
    engine::FeedSdlEvent(*in, e, mapping);
#endif
    // A minimised window is a phone app sent to the background.
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) c->NotifyApplicationPause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) c->NotifyApplicationPause(false);
    }
  });
#endif
  (void)options;
  (void)ctx;
}

}  // namespace app
