#pragma once
// The screen of the current context, in pixels: the render system's drawable size, or the
// 1920 x 1080 reference when no render system is installed.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static bool fullScreen();
  static void SetFullScreen(bool on);
};

}  // namespace engine
