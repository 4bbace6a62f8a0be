/*
 * Forwards a screenshot request to the current render system, or logs a warning and returns false
 * when there is none.
 */
#include "engine/render/screen_capture.h"

#include "engine/log.h"
#include "engine/render/render_system.h"

namespace engine {

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  RenderSystem* rs = RenderSystem::Current();
  if (!rs) {
    Log::Warning("ScreenCapture: no screenshot '" + path + "': no render system");
    return false;
  }
  return rs->CaptureScreenshot(path);
}

}  // namespace engine
