#include "Engine.h"

#include <SDL.h>

#include "engine/audio/audio_system.h"
#include "engine/context.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/net/download_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "yards/YardSystem.h"
#include "yards/YardUndo.h"
#include "yards/YardsPopup.h"

namespace app {

void InstallEngine(engine::Context& ctx, const Options& options) {
  engine::RenderOptions ro;
  ro.backend = options.headless ? engine::RenderBackend::Null : engine::RenderBackend::Window;
  ro.width = options.width;
  ro.height = options.height;
  ro.fullscreen = options.fullscreen;
  engine::DownloadSystem::Install(ctx,
                                  options.headless ? engine::DownloadBackend::Null : engine::DownloadBackend::Network);
  InstallEngine(ctx, ro, options.headless ? engine::AudioBackend::Silent : engine::AudioBackend::Device);
}

void InstallEngine(engine::Context& ctx, const engine::RenderOptions& renderOptions, engine::AudioBackend audio) {
  engine::InputSystem& input = engine::InputSystem::Install(ctx);
  engine::InstallPhysics(ctx);
  engine::UiSystem::Install(ctx);
  engine::TweenSystem::Install(ctx);
  engine::AudioSystem::Install(ctx, audio);
  engine::DownloadSystem::Install(ctx);  // the null twin, unless the caller chose the network
  engine::RenderSystem& render = engine::RenderSystem::Install(ctx, renderOptions);
  engine::Context* c = &ctx;
  engine::RenderSystem* r = &render;
  engine::InputSystem* in = &input;
  engine::ScreenMapping mapping{[r](float x, float y) { return r->WindowPointToScreen(x, y); },
                                [r](float x, float y) { return r->NormalizedToScreen(x, y); }};
  render.SetEventHook([=](const SDL_Event& e) {
    engine::FeedSdlEvent(*in, e, mapping);
    // A file dropped on the window is a yard to open; typed text goes to a name being edited
    // (Escape is the back button, which drops the name through the letter pad's cancel key).
    if (e.type == SDL_DROPFILE && e.drop.file) {
      game::YardSystem::OpenDropped(e.drop.file);
      SDL_free(e.drop.file);
    }
    if (e.type == SDL_TEXTINPUT) game::YardsPopup::TypeText(e.text.text);
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) game::YardsPopup::Backspace();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && !(e.key.keysym.mod & KMOD_ALT))
      game::YardsPopup::Enter();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_z && (e.key.keysym.mod & KMOD_CTRL) && !e.key.repeat)
      game::YardUndo::UndoLast();
    // A minimised window is a phone app sent to the background.
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) c->NotifyApplicationPause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) c->NotifyApplicationPause(false);
    }
  });
}

}  // namespace app
