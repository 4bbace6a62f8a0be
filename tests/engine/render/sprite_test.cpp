/*
 * Checks how sprites get their geometry and how they are found, by manifest name, by file path or
 * by a region written in scene JSON. The first tests call the sprite functions directly. The
 * fixture tests wrap component JSON in a small scene, run it through the loader and inspect either
 * the resulting components or the error text. Render components have to be registered before such
 * a scene is loaded, which the fixture does in its constructor.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/register.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialize.h"

namespace {

using engine::Sprite;
using engine::Texture2D;

TEST(Sprite, BoundsFollowThePivotAndPixelsPerUnit) {
  auto tex = Texture2D::Create(40, 20);
  struct Case {
    engine::Rect rect;
    engine::Vec2 pivot;
    float ppu;
    engine::Vec3 center, extents;
  };
  // Extents are half the rect's size divided by the pixels per unit, and the centre is measured
  // from the pivot. In the third case 16 x 8 pixels at 16 per unit make 1 x 0.5 units, and a pivot
  // on the right edge puts the centre at -0.5. In the last, only 10 pixels remain right of x = 30
  // and above y = 10, and the pivot applies to that clipped rect, so the centre stays at 0.
  const Case cases[] = {
      {{0, 0, 40, 20}, {0.5f, 0.5f}, 10, {0, 0, 0}, {2, 1, 0}},
      {{0, 0, 40, 20}, {0, 0}, 10, {2, 1, 0}, {2, 1, 0}},
      {{8, 4, 16, 8}, {1, 0.5f}, 16, {-0.5f, 0, 0}, {0.5f, 0.25f, 0}},
      {{30, 10, 20, 20}, {0.5f, 0.5f}, 10, {0, 0, 0}, {0.5f, 0.5f, 0}},  // clipped to 10 x 10
  };
  for (const Case& c : cases) {
    auto s = Sprite::Create(tex, c.rect, c.pivot, c.ppu);
    engine::Bounds b = s->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-5f);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-5f);
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-5f);
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-5f);
  }
  // The pivot goes in as a fraction of the rect and comes out in pixels from the rect's corner:
  // 0.25 * 16 = 4 and 0.5 * 8 = 4. The uv values run left, bottom, right, top over the whole
  // texture: 8/40, 4/20, 24/40 and 12/20.
  auto s = Sprite::Create(tex, {8, 4, 16, 8}, {0.25f, 0.5f}, 16);
  EXPECT_EQ(s->pivot(), (engine::Vec2{4, 4}));
  auto uv = s->uv();
  EXPECT_FLOAT_EQ(uv[0], 0.2f);
  EXPECT_FLOAT_EQ(uv[1], 0.2f);
  EXPECT_FLOAT_EQ(uv[2], 0.6f);
  EXPECT_FLOAT_EQ(uv[3], 0.6f);
  EXPECT_FALSE(Sprite::Create(nullptr, 16));
}

TEST(SpriteAssets, NamesComeFromTheManifest) {
  auto head = engine::SpriteAssets::Load("figures/character/head");
  ASSERT_TRUE(head);
  // Figures are drawn at 64 texels a unit: the head is 40 texels wide and still 0.625 units.
  EXPECT_FLOAT_EQ(head->pixelsPerUnit(), 64);
  EXPECT_EQ(head->rect().width, 40);
  EXPECT_FLOAT_EQ(head->bounds().size().x, 0.625f);
  // Compares pointers, not contents: while head is held, a second load must return the same
  // sprite.
  EXPECT_EQ(engine::SpriteAssets::Load("figures/character/head"), head);  // shared while alive
  auto button = engine::SpriteAssets::Load("ui/button");
  ASSERT_TRUE(button);
  EXPECT_FLOAT_EQ(button->border()[0], 28);
  std::string error;
  EXPECT_FALSE(engine::SpriteAssets::Load("no/such/sprite", error));
  EXPECT_NE(error.find("no/such/sprite"), std::string::npos);
}

class SpriteFields : public ::testing::Test {
 protected:
  SpriteFields() { engine::RegisterRenderComponents(); }
  // Takes one or more component objects separated by commas and puts them on a single object "A".
  // The name "t.json" is what load errors are expected to mention.
  engine::LoadResult Load(const std::string& components) {
    auto doc = engine::Json::parse(R"({"name": "T", "objects": [{"name": "A", "components": [)" + components + "]}]}");
    return engine::Loader::LoadScene(ctx_, doc, "t.json");
  }
  engine::Context ctx_;
};

TEST_F(SpriteFields, ReadsNamesFilesAndRegions) {
  // One sprite field is given in three forms here: a manifest name, an image path that takes the
  // whole file, and an object that picks a region.
  auto r = Load(R"({"type": "SpriteRenderer", "sprite": "items/melee/axe", "color": [1, 0, 0, 1], "sortingOrder": 7},
                   {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 0]], "sprite": "sprites/ui/button.png"},
                   {"type": "ParticleSystem", "startSpeed": [1, 3], "startLifetime": 0.5, "bursts": [{"time": 0, "count": 12}],
                    "blend": "Additive",
                    "sprite": {"texture": "sprites/ui/button.png", "rect": [0, 0, 48, 32], "pivot": [0, 1], "ppu": 32}})");
  ASSERT_TRUE(r.ok()) << r.error;
  auto* go = r.roots[0];
  auto* sr = go->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sr->sprite);
  EXPECT_EQ(sr->sortingOrder, 7);
  EXPECT_EQ(sr->color, engine::Color::Red());
  auto* lr = go->GetComponent<engine::LineRenderer>();
  EXPECT_EQ(lr->positionCount(), 2);
  ASSERT_TRUE(lr->sprite);
  EXPECT_EQ(lr->sprite->rect().width, 96);
  auto* ps = go->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(ps->startSpeed, (engine::MinMax{1, 3}));
  // A single number stands for a range too, where startSpeed above gives both ends.
  EXPECT_EQ(ps->startLifetime, (engine::MinMax{0.5f}));
  EXPECT_EQ(ps->blend, engine::BlendMode::Additive);
  ASSERT_EQ(ps->bursts.size(), 1u);
  ASSERT_TRUE(ps->sprite);
  EXPECT_EQ(ps->sprite->rect(), (engine::Rect{0, 0, 48, 32}));
  EXPECT_FLOAT_EQ(ps->sprite->pixelsPerUnit(), 32);
  // The JSON pivot [0, 1] is the top-left corner, which is 32 pixels up in a rect 32 high.
  EXPECT_EQ(ps->sprite->pivot(), (engine::Vec2{0, 32}));
  // Written back as they were given.
  EXPECT_EQ(engine::FieldTraits<engine::SpritePtr>::Write(sr->sprite), "items/melee/axe");
  EXPECT_EQ(engine::FieldTraits<engine::SpritePtr>::Write(ps->sprite)["ppu"], 32);
}

TEST_F(SpriteFields, BadSpritesFailTheLoadNamingTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A region in scene data is held to stricter rules than Sprite::Create: x = 90 plus width 10
  // passes the 96 pixel edge, and the load fails instead of clipping the rect.
  const Case cases[] = {
      {R"({"type": "SpriteRenderer", "sprite": "no/such"})", "no sprite named 'no/such'"},
      {R"({"type": "SpriteRenderer", "sprite": "gone.png"})", "cannot load sprite file 'gone.png'"},
      {R"({"type": "SpriteRenderer", "sprite": {"texture": "sprites/ui/button.png", "rect": [90, 0, 10, 10]}})",
       "lies outside the 96x96 texture"},
      {R"({"type": "SpriteRenderer", "sprite": {"texture": "sprites/ui/button.png", "ppu": 0}})", "\"ppu\" must be"},
      {R"({"type": "SpriteRenderer", "sprite": {"rect": [0, 0, 1, 1]}})", "needs a \"texture\""},
      {R"({"type": "SpriteRenderer", "sprite": {"texture": "sprites/ui/button.png", "pivit": [0, 0]}})",
       "unknown sprite key 'pivit'"},
      {R"({"type": "SpriteRenderer", "sprite": 5})", "expected a sprite name"},
      {R"({"type": "ParticleSystem", "startSpeed": [1, 2, 3]})", "expected a number or [min, max]"},
  };
  for (const Case& c : cases) {
    auto r = Load(c.json);
    EXPECT_FALSE(r.ok()) << c.json;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("t.json"), std::string::npos) << r.error;
    // A failed load must leave no objects behind. The cases share one context, so a leftover from
    // one would also show up in the next.
    EXPECT_TRUE(ctx_.Roots().empty());
  }
}

}  // namespace
