#pragma once
// Screenshots of the current context's frame as PNG files. Taken from an end-of-frame routine
// the file shows the frame just drawn; taken earlier, the frame being prepared is written once
// it has been drawn. False (logged) when nothing draws (the Null backend, no render system).
#include <string>

namespace engine {

class ScreenCapture {
 public:
  static bool CaptureScreenshot(const std::string& path);
};

}  // namespace engine
