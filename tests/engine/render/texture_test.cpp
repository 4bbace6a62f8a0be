#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::RectInt;
using engine::Texture2D;

TEST(Texture2D, PixelsCountFromTheBottomLeftAndWholeArraysRunBottomRowFirst) {
  auto t = Texture2D::Create(3, 2);
  t->SetPixel32(0, 0, {255, 0, 0, 255});  // bottom-left
  t->SetPixel32(2, 1, {0, 0, 255, 255});  // top-right
  auto all = t->GetPixels32();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0], (Color32{255, 0, 0, 255}));
  EXPECT_EQ(all[5], (Color32{0, 0, 255, 255}));
  // The device store keeps the top row first, so the top-right pixel is its third.
  EXPECT_EQ(t->deviceRows()[2], (Color32{0, 0, 255, 255}));
  EXPECT_EQ(t->deviceRows()[3], (Color32{255, 0, 0, 255}));

  // Reads outside are clear; writes outside change nothing.
  EXPECT_EQ(t->GetPixel(-1, 0), Color::Clear());
  EXPECT_EQ(t->GetPixel(3, 0), Color::Clear());
  t->SetPixel(5, 5, Color::White());
  EXPECT_EQ(t->GetPixels32(), all);

  // A whole-array copy round-trips; a wrong count is refused and changes nothing.
  std::vector<Color> c = t->GetPixels();
  c[1] = Color(0, 1, 0, 1);
  ASSERT_TRUE(t->SetPixels(c));
  EXPECT_EQ(t->GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
  engine::Log::Clear();
  EXPECT_FALSE(t->SetPixels(std::vector<Color>(5)));
  EXPECT_TRUE(engine::Log::Contains("5 pixels given for a 3x2"));
  EXPECT_EQ(t->GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
  // A block outside is refused.
  EXPECT_FALSE(t->SetPixels(2, 1, 2, 1, std::vector<Color>(2)));
  // Block reads are clipped.
  EXPECT_EQ(t->GetPixels(2, 1, 5, 5).size(), 1u);
}

TEST(Texture2D, ChangedPixelsGrowOneRectangle) {
  auto t = Texture2D::Create(32, 32);
  t->ClearDirty();
  EXPECT_TRUE(t->dirtyRect().Empty());
  t->SetPixel(3, 4, Color::Red());
  EXPECT_EQ(t->dirtyRect(), (RectInt{3, 4, 1, 1}));
  t->SetPixel(10, 2, Color::Red());
  EXPECT_EQ(t->dirtyRect(), (RectInt{3, 2, 8, 3}));
  ASSERT_TRUE(t->SetPixels(20, 20, 2, 3, std::vector<Color>(6, Color::White())));
  EXPECT_EQ(t->dirtyRect(), (RectInt{3, 2, 19, 21}));
}

TEST(Texture2D, EncodesAndDecodesPng) {
  auto t = Texture2D::Create(4, 3, "x");
  t->SetPixel32(0, 0, {10, 20, 30, 255});
  t->SetPixel32(3, 2, {200, 100, 50, 128});
  auto png = t->EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  std::string error;
  auto back = Texture2D::FromEncoded(png.data(), png.size(), "back", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 4);
  EXPECT_EQ(back->height(), 3);
  EXPECT_EQ(back->GetPixels32(), t->GetPixels32());

  std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
  EXPECT_FALSE(Texture2D::FromEncoded(junk.data(), junk.size(), "junk", error));
  EXPECT_FALSE(error.empty());
}

TEST(Texture2D, LoadsAssetsSharedByPathAndReportsMissingFiles) {
  auto a = Texture2D::Load("sprites/ui/button.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), 96);
  EXPECT_EQ(Texture2D::Load("sprites/ui/button.png"), a);
  engine::Log::Clear();
  EXPECT_FALSE(Texture2D::Load("sprites/no-such-file.png"));
  EXPECT_TRUE(engine::Log::Contains("no-such-file.png"));
}

class TextureUpload : public render_test::RenderFixture {};

// A wound edits a few pixels: only their rectangle goes to the device, and the frame shows it.
TEST_F(TextureUpload, AFiveByFiveEditUploadsTwentyFivePixels) {
  auto tex = Texture2D::Create(64, 64, "part");
  tex->Fill(Color(0, 0, 1, 1));
  tex->Apply();  // no device copy yet: nothing is sent
  EXPECT_EQ(tex->uploadedPixels(), 0);

  auto* go = ctx_.CreateObject("part");
  go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(tex, 16.0f);
  ctx_.Step(0.02f);  // the first draw sends the whole texture once
  EXPECT_EQ(tex->uploadedPixels(), 64 * 64);
  EXPECT_EQ(rs_.stats().uploadedPixels, 64 * 64);

  std::vector<Color> red(25, Color::Red());
  ASSERT_TRUE(tex->SetPixels(30, 30, 5, 5, red));
  tex->Apply();
  EXPECT_EQ(tex->lastUploadPixels(), 25);
  EXPECT_EQ(tex->uploadedPixels(), 64 * 64 + 25);
  EXPECT_TRUE(tex->dirtyRect().Empty());
  tex->Apply();  // nothing changed: nothing sent
  EXPECT_EQ(tex->uploadCount(), 2);

  auto f = StepAndGrab();
  EXPECT_EQ(rs_.stats().uploadedPixels, 25);
  // The 64 px texture fills the 64 px screen, texel for pixel.
  EXPECT_TRUE(render_test::Near(f.At(32, 32), {255, 0, 0, 255}));
  EXPECT_TRUE(render_test::Near(f.At(30, 30), {255, 0, 0, 255}));
  EXPECT_TRUE(render_test::Near(f.At(34, 34), {255, 0, 0, 255}));
  EXPECT_TRUE(render_test::Near(f.At(35, 32), {0, 0, 255, 255}));
  EXPECT_TRUE(render_test::Near(f.At(32, 29), {0, 0, 255, 255}));
}

TEST_F(TextureUpload, ATextureOutlivesItsDeviceAndIsSentAgainToTheNext) {
  auto tex = Texture2D::Create(8, 8);
  tex->Fill(Color::White());
  auto* go = ctx_.CreateObject("s");
  go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(tex, 16.0f);
  ctx_.Step(0.02f);
  EXPECT_EQ(tex->uploadedPixels(), 64);
  {
    engine::Context other;
    engine::RenderOptions o;
    o.backend = engine::RenderBackend::Offscreen;
    o.width = o.height = 32;
    engine::RenderSystem::Install(other, o);
    auto* cam = other.CreateObject("c")->AddComponent<engine::Camera>();
    cam->orthographicSize = 1;
    other.CreateObject("s")->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(tex, 16.0f);
    other.Step(0.02f);
    EXPECT_EQ(tex->uploadedPixels(), 128);
  }
  // The other device is gone, and its copy with it: this device makes a fresh whole copy on
  // the next draw (the Apply in between has no copy to send to).
  tex->SetPixel(0, 0, Color::Red());
  tex->Apply();
  EXPECT_EQ(tex->uploadedPixels(), 128);
  auto f = StepAndGrab();
  EXPECT_EQ(tex->uploadedPixels(), 192);
  EXPECT_TRUE(render_test::Near(f.At(28, 28), {255, 0, 0, 255}));  // the 8 px sprite's bottom-left texel
}

}  // namespace
