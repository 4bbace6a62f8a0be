#pragma once
// A context with an offscreen render system and an orthographic camera at the origin. With
// the defaults one world unit is 16 screen pixels, so sprites of 16 pixels per unit draw one
// texel per screen pixel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/context.h"
#include "engine/render/camera.h"
#include "engine/render/register.h"
#include "engine/render/render_system.h"

namespace render_test {

struct Frame {
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  // Bottom-left origin, as screen points.
  engine::Color32 At(int x, int y) const { return px[static_cast<std::size_t>(h - 1 - y) * w + x]; }
};

class RenderFixture : public ::testing::Test {
 protected:
  explicit RenderFixture(engine::RenderBackend backend = engine::RenderBackend::Offscreen, int w = 64, int h = 64)
      : rs_(engine::RenderSystem::Install(ctx_, MakeOptions(backend, w, h))) {
    engine::RegisterRenderComponents();
    cameraObject_ = ctx_.CreateObject("Main Camera");
    cameraObject_->SetTag("MainCamera");
    camera_ = cameraObject_->AddComponent<engine::Camera>();
    camera_->orthographicSize = static_cast<float>(h) / 32.0f;  // 16 px per unit
    camera_->backgroundColor = engine::Color::Black();
  }
  static engine::RenderOptions MakeOptions(engine::RenderBackend b, int w, int h) {
    engine::RenderOptions o;
    o.backend = b;
    o.width = w;
    o.height = h;
    return o;
  }
  Frame Grab() {
    Frame f;
    EXPECT_TRUE(rs_.ReadFrame(f.px, f.w, f.h));
    return f;
  }
  Frame StepAndGrab() {
    ctx_.Step(0.02f);
    return Grab();
  }

  engine::Context ctx_;
  engine::RenderSystem& rs_;
  engine::GameObject* cameraObject_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

inline bool Near(engine::Color32 a, engine::Color32 b, int tol = 2) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

}  // namespace render_test
