/*
 * Checks that the camera's conversions between screen, viewport and world agree with each other
 * and with its size, position and rotation, and that the main camera is chosen by tag first, then
 * by depth. The parameterised cases install a render system with their own screen size, which the
 * camera reads, and then send points there and back. Screen y runs upwards from the bottom-left
 * corner, and orthographicSize is half the view's height in world units.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/render/render_system.h"

namespace {

using engine::Camera;
using engine::Vec3;

struct CameraCase {
  float size;
  Vec3 position;
  float rotation;
  int w, h;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, ScreenAndWorldRoundTripWithTheOriginAtTheBottomLeft) {
  const CameraCase& c = GetParam();
  engine::Context ctx;
  engine::RenderOptions o;
  o.width = c.w;
  o.height = c.h;
  // Installed before the camera is asked for sizes: with no render system it would report 1920 x
  // 1080 whatever the case says.
  engine::RenderSystem::Install(ctx, o);
  auto* go = ctx.CreateObject("cam");
  go->transform().SetPosition(c.position);
  go->transform().SetRotation(c.rotation);
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = c.size;

  EXPECT_FLOAT_EQ(cam->aspect(), static_cast<float>(c.w) / static_cast<float>(c.h));
  // The centre of the screen is the camera's position.
  Vec3 centre = cam->ScreenToWorldPoint({static_cast<float>(c.w) / 2.0f, static_cast<float>(c.h) / 2.0f, 0});
  EXPECT_NEAR(centre.x, c.position.x, 1e-3f);
  EXPECT_NEAR(centre.y, c.position.y, 1e-3f);
  // Under a turned camera the corners are no longer plain x and y offsets from its position, so
  // the 30 degree case goes without these checks.
  if (c.rotation == 0) {
    // Bottom-left and top-right corners are the view's corners: up is +y.
    float halfW = c.size * cam->aspect();
    Vec3 bl = cam->ScreenToWorldPoint({0, 0, 0});
    Vec3 tr = cam->ScreenToWorldPoint({static_cast<float>(c.w), static_cast<float>(c.h), 0});
    EXPECT_NEAR(bl.x, c.position.x - halfW, 1e-3f);
    EXPECT_NEAR(bl.y, c.position.y - c.size, 1e-3f);
    EXPECT_NEAR(tr.x, c.position.x + halfW, 1e-3f);
    EXPECT_NEAR(tr.y, c.position.y + c.size, 1e-3f);
    // The view is 2 * size units high, so size 5 on 1080 rows gives 10 / 1080, about 0.00926 units
    // a pixel.
    EXPECT_NEAR(cam->UnitsPerPixel(), 2 * c.size / c.h, 1e-6f);
  }
  for (Vec3 world : {Vec3{0, 0, 0}, Vec3{1.5f, -2.25f, 0}, Vec3{-7, 3, 0}, Vec3{c.position.x + 0.3f, 4, 2}}) {
    Vec3 s = cam->WorldToScreenPoint(world);
    Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
    // z on screen is the distance in front of the camera.
    EXPECT_NEAR(s.z, world.z - c.position.z, 1e-4f);
  }
  // On the 64 x 48 screen some of these points lie outside, (123.5, 77.25) for one, so the
  // conversions must extrapolate and not clamp. The tolerance here is in pixels, hence wider than
  // those in world units.
  for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{10, 20, 0}, Vec3{static_cast<float>(c.w), 0, 0}, Vec3{123.5f, 77.25f, 0}}) {
    Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen));
    EXPECT_NEAR(back.x, screen.x, 2e-2f);
    EXPECT_NEAR(back.y, screen.y, 2e-2f);
    Vec3 vp = cam->ScreenToViewportPoint(screen);
    Vec3 w2 = cam->ViewportToWorldPoint(vp);
    Vec3 w1 = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(w1.x, w2.x, 1e-3f);
    EXPECT_NEAR(w1.y, w2.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraConversions,
                         ::testing::Values(CameraCase{5.0f, {0, 0, -10}, 0, 1920, 1080},
                                           CameraCase{5.5f, {3.25f, -1, -10}, 0, 1280, 720},
                                           CameraCase{5.2f, {0, 2, 0}, 0, 720, 1280},    // portrait
                                           CameraCase{0.5f, {-100, 50, -1}, 0, 64, 48},  // close zoom
                                           CameraCase{8.0f, {1, 1, -10}, 30, 800, 600}));

TEST(Camera, RayThroughAScreenPointRunsAlongZFromTheCameraPlane) {
  engine::Context ctx;
  auto* go = ctx.CreateObject("cam");
  go->transform().SetPosition({2, 1, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 5;
  // Without a render system the screen is the 1920 x 1080 reference.
  EXPECT_EQ(cam->pixelWidth(), 1920);
  engine::Ray r = cam->ScreenPointToRay({960, 540 + 108, 0});
  EXPECT_NEAR(r.origin.x, 2, 1e-4f);
  EXPECT_NEAR(r.origin.y, 2, 1e-4f);  // 108 px = 1 unit at size 5
  EXPECT_FLOAT_EQ(r.origin.z, -10);
  EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

TEST(Camera, MainPrefersTheTaggedCameraThenTheHighestDepth) {
  engine::Context ctx;
  engine::RenderSystem::Install(ctx);
  auto* a = ctx.CreateObject("a")->AddComponent<Camera>();
  auto* b = ctx.CreateObject("b")->AddComponent<Camera>();
  b->depth = 2;
  EXPECT_EQ(Camera::main(), b);
  // The tag outranks depth, so a wins although b has the higher one. An inactive object and a
  // disabled component both drop out of the choice, and with no candidate left the result is null.
  a->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
  a->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
