// render_check: opens a scene file with the render components registered, runs it for a
// number of frames and writes a screenshot of the last one.
//
//   render_check --scene data/showcase/showcase.json [--frames 60] [--screenshot out.png]
//                [--offscreen] [--size 1920x1080] [--fullscreen] [--no-vsync] [--dt 0.016667]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/application.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/main_loop.h"
#include "engine/render/register.h"
#include "engine/render/render_system.h"

namespace {

// Returns the exit status 2 so that main can print the message and leave in one statement; a scene
// that fails to load gives 1 instead.
int Usage(const char* why) {
  std::fprintf(stderr,
               "render_check: %s\nusage: render_check --scene FILE [--frames N] [--screenshot FILE] [--offscreen] "
               "[--size WxH] [--fullscreen] [--no-vsync] [--dt SECONDS]\n",
               why);
  return 2;
}

// Accepts a value only if the whole text is a number within lo and hi, both included, and leaves
// out unchanged otherwise. strtol clamps a number too large for long, and the range check then
// refuses it.
bool ParseInt(const std::string& s, int lo, int hi, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene, shot;
  int frames = 60;
  float dt = 1.0f / 60.0f;
  engine::RenderOptions ro;
  ro.backend = engine::RenderBackend::Window;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i past the value so that the loop does not read it as an option. It does not look at
    // the text: in '--scene --frames' the second word becomes the file name.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--scene") {
      const char* v = next();
      if (!v) return Usage("--scene needs a file");
      scene = v;
    } else if (a == "--frames") {
      const char* v = next();
      // The null test must come first, because ParseInt takes a std::string and one cannot be
      // built from a null pointer.
      if (!v || !ParseInt(v, 1, 1000000, frames)) return Usage("--frames needs a count from 1");
    } else if (a == "--screenshot") {
      const char* v = next();
      if (!v) return Usage("--screenshot needs a file");
      shot = v;
    } else if (a == "--offscreen") {
      ro.backend = engine::RenderBackend::Offscreen;
    } else if (a == "--fullscreen") {
      ro.fullscreen = true;
    } else if (a == "--no-vsync") {
      ro.vsync = false;
    } else if (a == "--size") {
      const char* v = next();
      // A missing value becomes an empty string, which has no 'x' and so ends in the usage
      // message.
      std::string s = v ? v : "";
      auto x = s.find('x');
      if (x == std::string::npos || !ParseInt(s.substr(0, x), 16, 8192, ro.width) ||
          !ParseInt(s.substr(x + 1), 16, 8192, ro.height))
        return Usage("--size needs WIDTHxHEIGHT");
    } else if (a == "--dt") {
      const char* v = next();
      char* end = nullptr;
      dt = v ? std::strtof(v, &end) : 0;
      // end is set only when v was parsed, so v is tested before it. Empty text parses as 0 and
      // fails the lower limit; writing the range as a negated condition also refuses NaN.
      if (!v || *end != '\0' || !(dt > 0 && dt <= 1)) return Usage("--dt needs seconds in (0, 1]");
    } else {
      return Usage(("unknown option " + a).c_str());
    }
  }
  if (scene.empty()) return Usage("no --scene given");

  engine::Context ctx;
  // Registration comes before the load so that the scene's render components are known when it is
  // read.
  engine::RegisterRenderComponents();
  auto& rs = engine::RenderSystem::Install(ctx, ro);
  if (!ctx.scenes().LoadFileNow(scene)) {
    std::fprintf(stderr, "render_check: the scene '%s' did not load (see the log)\n", scene.c_str());
    return 1;
  }
  engine::MainLoopOptions mo;
  mo.maxFrames = frames;
  mo.fixedFrameTime = dt;
  // Captures by reference, which works because the loop runs inside main while these locals are
  // alive.
  mo.afterFrame = [&](long long frame) {
    // Asked for after the second-last frame, written once the last frame is drawn.
    if (!shot.empty() && frame == frames - 1) rs.CaptureScreenshot(shot);
  };
  // With a single frame, frames - 1 is 0, a number the callback is not given, so the capture is
  // requested before the loop starts. With 60 frames it is requested after frame 59.
  if (frames == 1 && !shot.empty()) rs.CaptureScreenshot(shot);
  long long ran = engine::RunMainLoop(ctx, mo);
  engine::Log::Info("render_check: " + std::to_string(ran) + " frames at " + std::to_string(rs.screenWidth()) + "x" +
                    std::to_string(rs.screenHeight()) + ", " + std::to_string(rs.stats().quads) + " quads in " +
                    std::to_string(rs.stats().batches) + " batches");
  return 0;
}
