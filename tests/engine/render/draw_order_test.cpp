// The drawing order kept between frames: sorted again only when a renderer comes or a key
// changes, and renderers of one order that share a texture drawn in one batch.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using engine::Color;

class DrawOrder : public render_test::RenderFixture {
 protected:
  engine::SpriteRenderer* Add(const engine::TexturePtr& t, int order) {
    auto* sr = ctx_.CreateObject("s")->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Create(t, 16.0f);
    sr->sortingOrder = order;
    return sr;
  }
  static engine::TexturePtr Solid(Color c) {
    auto t = engine::Texture2D::Create(8, 8);
    t->Fill(c);
    return t;
  }
};

TEST_F(DrawOrder, SortedAgainOnlyWhenARendererComesOrAKeyChanges) {
  auto red = Solid(Color(1, 0, 0, 1)), blue = Solid(Color(0, 0, 1, 1));
  engine::SpriteRenderer* a = Add(red, 1);
  engine::SpriteRenderer* b = Add(blue, 2);
  ctx_.Step(0.02f);
  const int sorts = rs_.sortCount();
  ctx_.Step(0.02f);
  ctx_.Step(0.02f);
  EXPECT_EQ(rs_.sortCount(), sorts) << "nothing changed";
  EXPECT_TRUE(render_test::Near(StepAndGrab().At(32, 32), {0, 0, 255, 255}));

  struct Change {
    const char* what;
    std::function<void()> apply;
    bool resorts;
    engine::Color32 shown;  // at the middle, where both lie
  } changes[] = {
      {"an order raised past the other", [&] { a->sortingOrder = 3; }, true, {255, 0, 0, 255}},
      {"a layer lowered under the other", [&] { a->sortingLayer = -1; }, true, {0, 0, 255, 255}},
      {"a renderer taken away", [&] { b->SetEnabled(false); }, false, {255, 0, 0, 255}},
      {"a renderer back", [&] { b->SetEnabled(true); }, true, {0, 0, 255, 255}},
      {"a sprite of another texture", [&] { b->sprite = engine::Sprite::Create(red, 16.0f); }, false, {255, 0, 0, 255}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const int before = rs_.sortCount();
    c.apply();
    const render_test::Frame f = StepAndGrab();
    EXPECT_EQ(rs_.sortCount() - before, c.resorts ? 1 : 0);
    EXPECT_TRUE(render_test::Near(f.At(32, 32), c.shown));
  }
}

TEST_F(DrawOrder, OneOrderSharingATextureDrawsInOneBatch) {
  auto red = Solid(Color(1, 0, 0, 1)), blue = Solid(Color(0, 0, 1, 1));
  // Enabled alternately: in enabling order alone they would make four batches.
  for (int i = 0; i < 4; ++i) {
    engine::SpriteRenderer* s = Add(i % 2 ? blue : red, 0);
    s->transform().SetPosition({-1.5f + static_cast<float>(i), 0, 0});
  }
  ctx_.Step(0.02f);
  EXPECT_EQ(rs_.worldList().batches().size(), 2u);
  // Orders still come first: a blue below the group and a red above it are batches of their own.
  Add(blue, -1);
  Add(red, 1);
  ctx_.Step(0.02f);
  EXPECT_EQ(rs_.worldList().batches().size(), 4u);
}

}  // namespace
