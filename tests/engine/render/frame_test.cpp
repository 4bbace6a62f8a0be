// The world pass and the layers drawn into the offscreen twin, read back as pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "common/temp_dir.h"
#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using render_test::Near;

// An 8 x 8 texture: left half red, right half green, so a mirror shows.
engine::SpritePtr HalfAndHalf() {
  // Eight texels at 16 to the unit make the sprite half a unit wide, which is 8 px on the
  // fixture's screen.
  auto t = engine::Texture2D::Create(8, 8, "halves");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t->SetPixel(x, y, x < 4 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
  return engine::Sprite::Create(t, 16.0f);
}

// At 16 texels to the unit one texel covers one screen pixel, so size is also the sprite's width
// in pixels as long as the object is not scaled.
engine::SpritePtr Solid(Color c, int size = 8) {
  auto t = engine::Texture2D::Create(size, size);
  t->Fill(c);
  return engine::Sprite::Create(t, 16.0f);
}

// The expected pixels rest on a 64 x 64 screen with 16 px to the world unit and the world origin
// at pixel (32, 32). Pixel y counts upwards, so world y = -1 is read at row 32 - 16 = 16.
class Frame : public render_test::RenderFixture {};

TEST_F(Frame, SpritesSitAtTheirTransformTintedAndMirroredByTheTransform) {
  auto* go = ctx_.CreateObject("s");
  go->transform().SetPosition({1, 0.5f, 0});  // 16 px right, 8 px up from the centre
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = HalfAndHalf();
  auto f = StepAndGrab();
  // Covers x 44..52, y 36..44; red on the left, green on the right.
  EXPECT_TRUE(Near(f.At(45, 40), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.At(50, 40), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(f.At(42, 40), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.At(45, 34), {0, 0, 0, 255}));

  // The mirror turns the sprite about its own centre: the quad still covers x 44..52 and only the
  // two halves change places.
  go->transform().SetLocalMirrored(true);
  f = StepAndGrab();
  EXPECT_TRUE(Near(f.At(45, 40), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(f.At(50, 40), {255, 0, 0, 255}));

  // flipX alone must give the same swap as the transform's mirror, so the mirror is taken off
  // first; both together would cancel out.
  go->transform().SetLocalMirrored(false);
  sr->flipX = true;
  // The tint multiplies each channel: red becomes 0.5 * 255 = 127.5, read as 128 within the
  // tolerance of 3, while green has factor 1 and stays 255.
  sr->color = Color(0.5f, 1, 1, 1);
  f = StepAndGrab();
  EXPECT_TRUE(Near(f.At(45, 40), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(f.At(50, 40), {128, 0, 0, 255}, 3));

  // Scaled and turned a quarter: the red half is now at the bottom.
  sr->flipX = false;
  sr->color = Color::White();
  // Doubled, the sprite is 16 px square and covers x 40..56, y 32..48. A positive quarter turn is
  // counterclockwise and takes the left half to the bottom, so row 33 is red and row 45 green.
  go->transform().SetLocalScale({2, 2, 1});
  go->transform().SetRotation(90);
  f = StepAndGrab();
  EXPECT_TRUE(Near(f.At(48, 33), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.At(48, 45), {0, 255, 0, 255}));
}

// The small sprite is created first, so creation order alone would hide it under the larger one.
// The larger covers 24..40 and the smaller 28..36, which leaves (26, 26) to show the larger one
// only.
TEST_F(Frame, HigherSortingOrdersDrawOnTopWhateverTheCreationOrder) {
  auto* top = ctx_.CreateObject("top")->AddComponent<engine::SpriteRenderer>();
  top->sprite = Solid(Color(0, 0, 1, 1));
  top->sortingOrder = 5;
  auto* under = ctx_.CreateObject("under")->AddComponent<engine::SpriteRenderer>();
  under->sprite = Solid(Color(1, 1, 0, 1), 16);
  under->sortingOrder = 1;
  auto f = StepAndGrab();
  EXPECT_TRUE(Near(f.At(32, 32), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(f.At(26, 26), {255, 255, 0, 255}));
  // The keys are changed on live renderers, so the next frame has to pick up the new order without
  // either of them being enabled again.
  top->sortingOrder = 0;
  f = StepAndGrab();
  EXPECT_TRUE(Near(f.At(32, 32), {255, 255, 0, 255}));
  // The sorting layer outranks the order.
  top->sortingLayer = 1;
  f = StepAndGrab();
  EXPECT_TRUE(Near(f.At(32, 32), {0, 0, 255, 255}));
  // Only the order is reported here; the layer set to 1 above does not enter into it.
  EXPECT_EQ(engine::SortingOrderOf(top->gameObject()), 0);
}

TEST_F(Frame, InactiveAndOffScreenRenderersDrawNothing) {
  auto* a = ctx_.CreateObject("a")->AddComponent<engine::SpriteRenderer>();
  a->sprite = Solid(Color::White());
  auto* b = ctx_.CreateObject("b")->AddComponent<engine::SpriteRenderer>();
  b->sprite = Solid(Color::White());
  // The view reaches 2 units to each side of the origin, so at x = 50 the sprite is far outside.
  // It is counted as culled, whereas an inactive renderer is not drawn at all.
  b->transform().SetPosition({50, 0, 0});
  ctx_.Step(0.02f);
  EXPECT_EQ(rs_.stats().renderersDrawn, 1);
  EXPECT_EQ(rs_.stats().renderersCulled, 1);
  a->gameObject().SetActive(false);
  auto f = StepAndGrab();
  EXPECT_EQ(rs_.stats().renderersDrawn, 0);
  EXPECT_TRUE(Near(f.At(32, 32), {0, 0, 0, 255}));
  // Made active again first, so that the object is destroyed while its renderer is in use and the
  // next frame has to cope with its going.
  a->gameObject().SetActive(true);
  ctx_.DestroyNow(&a->gameObject());
  ctx_.Step(0.02f);  // a destroyed renderer is dropped, never touched
  EXPECT_EQ(rs_.stats().renderersDrawn, 0);
}

TEST_F(Frame, LinesRunBetweenTheirPointsWithWidthAndColour) {
  auto* lr = ctx_.CreateObject("line")->AddComponent<engine::LineRenderer>();
  lr->SetPositionCount(3);
  lr->SetPosition(0, {-1.5f, -1, 0});
  lr->SetPosition(1, {1.5f, -1, 0});
  lr->SetPosition(2, {1.5f, 1.5f, 0});
  lr->SetWidth(0.25f, 0.25f);  // 4 px
  lr->SetColors(Color(1, 0, 0, 1), Color(1, 0, 0, 1));
  // Cleared first, so that the message found below can only come from the call in between. Three
  // points allow the indices 0 to 2, and 3 is the first one past them.
  engine::Log::Clear();
  lr->SetPosition(3, {});
  EXPECT_TRUE(engine::Log::Contains("outside 0..2"));
  auto f = StepAndGrab();
  // Horizontal leg at y = 16 (world -1), vertical leg at x = 56 (world 1.5).
  EXPECT_TRUE(Near(f.At(20, 16), {255, 0, 0, 255}));
  // Four pixels of width centred on row 16 cover rows 14..18, so row 17 is still red and row 20 is
  // background.
  EXPECT_TRUE(Near(f.At(20, 17), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.At(20, 20), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.At(56, 40), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.At(60, 40), {0, 0, 0, 255}));
  // Local points follow the object.
  lr->useWorldSpace = false;
  // The points are now offsets from the object: the leg at y = -1 moves up by 1 unit to y = 0,
  // from row 16 to row 32.
  lr->transform().SetPosition({0, 1, 0});
  f = StepAndGrab();
  EXPECT_TRUE(Near(f.At(20, 32), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.At(20, 16), {0, 0, 0, 255}));
}

TEST_F(Frame, LayersDrawAfterTheWorldInOrderAndClip) {
  auto* sr = ctx_.CreateObject("s")->AddComponent<engine::SpriteRenderer>();
  sr->sprite = Solid(Color::White(), 32);
  std::vector<int> order;
  // Added before layer 100 yet drawn after it: the number decides, not the order of the calls. The
  // returned handle is what RemoveLayer takes later.
  int late = rs_.AddLayer(200, [&](engine::DrawList& l) {
    order.push_back(200);
    l.PushClipRect({0, 0, 32, 64});  // left half only
    l.FillRect({0, 40, 64, 8}, Color(0, 0, 1, 1));
    l.PopClipRect();
  });
  rs_.AddLayer(100, [&](engine::DrawList& l) {
    order.push_back(100);
    l.FillRect({24, 24, 16, 16}, Color(0, 1, 0, 1), 0);
    l.DrawLine({0, 4}, {64, 4}, 2, Color(1, 0, 0, 1));
  });
  auto f = StepAndGrab();
  EXPECT_EQ(order, (std::vector<int>{100, 200}));
  EXPECT_TRUE(Near(f.At(32, 32), {0, 255, 0, 255}));      // interface over the sprite
  EXPECT_TRUE(Near(f.At(20, 20), {255, 255, 255, 255}));  // the sprite around it
  EXPECT_TRUE(Near(f.At(10, 44), {0, 0, 255, 255}));
  // Column 50 is also beyond the white sprite, which covers 16..48, so only the background can
  // show where the strip is clipped.
  EXPECT_TRUE(Near(f.At(50, 44), {0, 0, 0, 255}));  // clipped away
  EXPECT_TRUE(Near(f.At(30, 4), {255, 0, 0, 255}));
  rs_.RemoveLayer(late);
  order.clear();
  ctx_.Step(0.02f);
  EXPECT_EQ(order, (std::vector<int>{100}));
}

TEST_F(Frame, AnEndOfFrameScreenshotShowsTheFrameJustDrawn) {
  testing_support::TempDir dir;
  auto* sr = ctx_.CreateObject("s")->AddComponent<engine::SpriteRenderer>();
  sr->sprite = Solid(Color(1, 0, 0, 1));
  std::string path = dir.str() + "/shot.png";
  bool ok = false;
  // The path and the result pointer are parameters and not captures: a coroutine keeps copies of
  // its parameters in its frame, while captures would die with the temporary lambda at the end of
  // this statement. The pointer stays good because ok outlives the Step that resumes the routine.
  engine::StartUnownedRoutine([](std::string p, bool* out) -> engine::Routine {
    co_await engine::WaitForEndOfFrame{};
    *out = engine::ScreenCapture::CaptureScreenshot(p);
  }(path, &ok));
  ctx_.Step(0.02f);
  ASSERT_TRUE(ok);
  auto shot = engine::Texture2D::Load(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 64);
  EXPECT_EQ(shot->height(), 64);
  EXPECT_TRUE(Near(shot->GetPixel32(32, 32), {255, 0, 0, 255}));
  EXPECT_EQ(shot->GetPixel32(2, 2), (Color32{0, 0, 0, 255}));

  // Asked for before the frame is drawn: written once it is.
  std::string later = dir.str() + "/later.png";
  // Called outside the end of a frame, it only accepts the request: true here does not mean that a
  // file exists yet.
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(later));
  EXPECT_FALSE(std::ifstream(later).good());
  ctx_.Step(0.02f);
  EXPECT_TRUE(std::ifstream(later).good());

  engine::Log::Clear();
  rs_.CaptureScreenshot("/no/such/dir/x.png");
  ctx_.Step(0.02f);
  EXPECT_TRUE(engine::Log::Contains("cannot write screenshot '/no/such/dir/x.png'"));
}

TEST(NullBackend, PreparesFramesButDrawsNothing) {
  engine::Context ctx;
  // Default options choose the Null backend and the 1920 x 1080 size.
  auto& rs = engine::RenderSystem::Install(ctx, {});
  EXPECT_EQ(rs.backend(), engine::RenderBackend::Null);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 1080);
  ctx.CreateObject("cam")->AddComponent<engine::Camera>();
  auto tex = engine::Texture2D::Create(8, 8);
  for (int i = 0; i < 3; ++i)
    ctx.CreateObject("s")->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(tex, 16);
  ctx.Step(0.02f);
  // Batching is still worked out without a device, so the counts can be tested, but the texture's
  // pixels are not uploaded.
  EXPECT_EQ(rs.stats().quads, 3u);
  EXPECT_EQ(rs.stats().batches, 1u);  // one texture: one batch
  EXPECT_EQ(tex->uploadedPixels(), 0);
  engine::Log::Clear();
  // With no pixels to read, the request is refused at once with false and a logged reason, not
  // queued for the next frame.
  EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot("/tmp/never.png"));
  EXPECT_TRUE(engine::Log::Contains("Null backend"));
}

}  // namespace

namespace {

class ScreenSpace : public render_test::RenderFixture {};

TEST_F(ScreenSpace, WindowAndFingerCoordinatesBecomeBottomLeftPixels) {
  EXPECT_EQ(engine::Screen::width(), 64);
  EXPECT_EQ(rs_.pixelScale(), 1.0f);
  // Window y runs downwards and screen y upwards, so y is turned over: 64 - 60 = 4. Normalized
  // points are turned over as well: (1 - 0.25) * 64 = 48.
  EXPECT_EQ(rs_.WindowPointToScreen(0, 0), (engine::Vec2{0, 64}));
  EXPECT_EQ(rs_.WindowPointToScreen(10, 60), (engine::Vec2{10, 4}));
  EXPECT_EQ(rs_.NormalizedToScreen(0.5f, 0.25f), (engine::Vec2{32, 48}));
  // A new headless size is the camera's screen at once.
  rs_.SetScreenSize(128, 32);
  EXPECT_EQ(camera_->pixelWidth(), 128);
  EXPECT_FLOAT_EQ(camera_->aspect(), 4.0f);
  // The camera sees the new size straight away; the frame read back is checked only after a Step
  // has drawn at that size.
  ctx_.Step(0.02f);
  auto f = Grab();
  EXPECT_EQ(f.w, 128);
  EXPECT_EQ(f.h, 32);
}

// The throwing layer comes first, so the green square shows that the exception ends that layer
// alone and not the ones after it.
TEST_F(ScreenSpace, AFailingLayerIsLoggedAndTheFrameStillDraws) {
  rs_.AddLayer(1, [](engine::DrawList&) { throw std::runtime_error("boom"); });
  rs_.AddLayer(2, [](engine::DrawList& l) { l.FillRect({0, 0, 8, 8}, engine::Color(0, 1, 0, 1)); });
  engine::Log::Clear();
  auto f = StepAndGrab();
  EXPECT_TRUE(engine::Log::Contains("boom"));
  EXPECT_TRUE(render_test::Near(f.At(4, 4), {0, 255, 0, 255}));
}

TEST_F(ScreenSpace, TiledLinesRepeatTheirSpriteAlongTheLength) {
  auto t = engine::Texture2D::Create(16, 4);
  t->Fill(engine::Color(1, 1, 0, 1));
  auto* lr = ctx_.CreateObject("rope")->AddComponent<engine::LineRenderer>();
  lr->sprite = engine::Sprite::Create(t, 16);
  // The tile keeps the sprite's 16 : 4 shape, so 4 px of width give 16 px of length and a 48 px
  // line takes 48 / 16 = 3 quads.
  lr->SetWidth(0.25f, 0.25f);                       // 4 px wide: one tile is 16 px long
  lr->SetPositions({{-1.5f, 0, 0}, {1.5f, 0, 0}});  // 48 px
  lr->textureMode = engine::LineTextureMode::Tile;
  auto f = StepAndGrab();
  EXPECT_EQ(rs_.worldList().quadCount(), 3u);
  EXPECT_TRUE(render_test::Near(f.At(10, 32), {255, 255, 0, 255}));
  EXPECT_TRUE(render_test::Near(f.At(55, 33), {255, 255, 0, 255}));
  // Now 3.1 units or 49.6 px, which is 3.1 tiles: three whole ones and a cut one make 4 quads.
  // Stretch lays one sprite over the whole segment, hence 1.
  lr->SetPositions({{-1.5f, 0, 0}, {1.6f, 0, 0}});  // a part tile at the end
  ctx_.Step(0.02f);
  EXPECT_EQ(rs_.worldList().quadCount(), 4u);
  lr->textureMode = engine::LineTextureMode::Stretch;
  ctx_.Step(0.02f);
  EXPECT_EQ(rs_.worldList().quadCount(), 1u);
}

}  // namespace
