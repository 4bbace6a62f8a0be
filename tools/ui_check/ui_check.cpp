// ui_check: opens one or more scene files (added together) with the interface installed, runs
// them for a number of frames, writes screenshots and says whether objects are active at the
// end. Real input comes from the window (a click sent with xdotool under Xvfb reaches buttons
// as a mouse click); --tap scripts a tap through the same input path.
//
//   ui_check --scene data/showcase/showcase_ui.json [--scene more.json] [--frames 300]
//            [--shot FRAME FILE]... [--screenshot FILE] [--offscreen] [--size 1280x720]
//            [--tap FRAME X Y]... [--expect-active PATH]... [--expect-inactive PATH]...
// Tap positions are screen pixels from the bottom-left corner. The exit status is 1 when an
// expectation fails or a scene does not load, 2 on a bad command line.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/render/main_loop.h"
#include "engine/render/render_system.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_system.h"

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "ui_check: %s\nusage: ui_check --scene FILE [--scene FILE]... [--frames N] [--shot FRAME FILE]... "
               "[--screenshot FILE] [--offscreen] [--size WxH] [--tap FRAME X Y]... [--expect-active PATH]... "
               "[--expect-inactive PATH]...\n",
               why.c_str());
  return 2;
}

bool ParseLong(const char* s, long lo, long hi, long& out) {
  if (!s) return false;
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ParseFloat(const char* s, float& out) {
  if (!s) return false;
  char* end = nullptr;
  out = std::strtof(s, &end);
  return end != s && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> scenes, expectActive, expectInactive;
  std::multimap<long, std::string> shots;
  std::multimap<long, engine::Vec2> taps;
  std::string finalShot;
  long frames = 120;
  engine::RenderOptions ro;
  ro.backend = engine::RenderBackend::Window;
  ro.width = 1280;
  ro.height = 720;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--scene") {
      const char* v = next();
      if (!v) return Usage("--scene needs a file");
      scenes.emplace_back(v);
    } else if (a == "--frames") {
      if (!ParseLong(next(), 1, 10000000, frames)) return Usage("--frames needs a count from 1");
    } else if (a == "--shot") {
      long f = 0;
      if (!ParseLong(next(), 1, 10000000, f)) return Usage("--shot needs a frame from 1 and a file");
      const char* file = next();
      if (!file) return Usage("--shot needs a file");
      shots.emplace(f, file);
    } else if (a == "--screenshot") {
      const char* v = next();
      if (!v) return Usage("--screenshot needs a file");
      finalShot = v;
    } else if (a == "--offscreen") {
      ro.backend = engine::RenderBackend::Offscreen;
    } else if (a == "--size") {
      std::string s = next() ? argv[i] : "";
      auto x = s.find('x');
      long w = 0, h = 0;
      if (x == std::string::npos || !ParseLong(s.substr(0, x).c_str(), 16, 8192, w) ||
          !ParseLong(s.substr(x + 1).c_str(), 16, 8192, h))
        return Usage("--size needs WIDTHxHEIGHT");
      ro.width = static_cast<int>(w);
      ro.height = static_cast<int>(h);
    } else if (a == "--tap") {
      long f = 0;
      engine::Vec2 p;
      if (!ParseLong(next(), 1, 10000000, f) || !ParseFloat(next(), p.x) || !ParseFloat(next(), p.y))
        return Usage("--tap needs a frame from 1 and a screen position X Y");
      taps.emplace(f, p);
    } else if (a == "--expect-active") {
      const char* v = next();
      if (!v) return Usage("--expect-active needs an object path");
      expectActive.emplace_back(v);
    } else if (a == "--expect-inactive") {
      const char* v = next();
      if (!v) return Usage("--expect-inactive needs an object path");
      expectInactive.emplace_back(v);
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (scenes.empty()) return Usage("no --scene given");

  engine::Context ctx;
  engine::RegisterUiComponents();
  engine::InputSystem& input = engine::InputSystem::Install(ctx);
  engine::RenderSystem& rs = engine::RenderSystem::Install(ctx, ro);
  engine::UiSystem::Install(ctx);  // after the render system: it takes the window's events
  for (const std::string& s : scenes) {
    engine::LoadResult r = engine::Loader::LoadSceneFile(ctx, s);
    if (!r.ok()) {
      std::fprintf(stderr, "ui_check: %s\n", r.error.c_str());
      return 1;
    }
  }

  engine::MainLoopOptions mo;
  mo.maxFrames = static_cast<int>(frames);
  mo.fixedFrameTime = 1.0f / 60;
  mo.afterFrame = [&](long long frame) {
    // A tap for frame N lands at N and lifts at N + 1, through the input system's queue.
    auto [t0, t1] = taps.equal_range(static_cast<long>(frame));
    for (auto it = t0; it != t1; ++it) {
      input.Queue({engine::InputEventType::FingerDown, 9000 + it->first, 0, it->second});
      input.Schedule(ctx.time().frameCount + 2, {engine::InputEventType::FingerUp, 9000 + it->first, 0, it->second});
    }
    auto [s0, s1] = shots.equal_range(static_cast<long>(frame));
    for (auto it = s0; it != s1; ++it) rs.CaptureScreenshot(it->second);
    if (!finalShot.empty() && frame == frames - 1) rs.CaptureScreenshot(finalShot);
  };
  long long ran = engine::RunMainLoop(ctx, mo);
  std::printf("ui_check: %lld frames at %dx%d\n", ran, rs.screenWidth(), rs.screenHeight());

  int status = 0;
  auto check = [&](const std::string& path, bool wantActive) {
    engine::GameObject* root = nullptr;
    std::string rest;
    auto slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (engine::GameObject* r : ctx.Roots())
      if (r->name() == rootName) root = r;
    engine::Transform* t = root ? &root->transform() : nullptr;
    if (t && slash != std::string::npos) t = t->Find(path.substr(slash + 1));
    if (!t) {
      std::printf("ui_check: no object '%s'\n", path.c_str());
      status = 1;
      return;
    }
    bool active = t->gameObject().activeInHierarchy();
    std::printf("ui_check: '%s' is %s\n", path.c_str(), active ? "active" : "inactive");
    if (active != wantActive) status = 1;
  };
  for (const auto& p : expectActive) check(p, true);
  for (const auto& p : expectInactive) check(p, false);
  return status;
}
