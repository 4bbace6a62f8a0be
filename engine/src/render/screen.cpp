/*
 * Static access to the current render system's screen size, density and fullscreen state; without
 * a system the getters answer 1920 by 1080, 96 dpi and not fullscreen, and the setter does
 * nothing.
 */
#include "engine/render/screen.h"

#include "engine/render/render_system.h"

namespace engine {

int Screen::width() {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? rs->screenWidth() : 1920;
}
int Screen::height() {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? rs->screenHeight() : 1080;
}
float Screen::dpi() {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? rs->dpi() : 96.0f;
}
bool Screen::fullScreen() {
  RenderSystem* rs = RenderSystem::Current();
  return rs && rs->fullscreen();
}
void Screen::SetFullScreen(bool on) {
  if (RenderSystem* rs = RenderSystem::Current()) rs->SetFullscreen(on);
}

}  // namespace engine
