// What drawing keeps between frames: the order, sorted again only when a renderer comes or a key
// changes (renderers of one order that share a texture drawn in one batch), and each sprite's
// quad on screen, worked out again only when something it comes from changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/particle_system.h"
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

// Draws nothing; while the frame walks the list it runs what it was handed (taking a renderer
// away mid-walk, as a hit may).
class Meddler : public engine::Renderer {
 public:
  std::function<void()> onDraw;
  void Draw(engine::DrawList&, const engine::Transform::Affine&) override {
    if (onDraw) std::exchange(onDraw, nullptr)();
  }
};

// Frames in which renderers are made, enabled, disabled (between frames and while the frame
// walks the list), destroyed and changed at once, particle systems among them: the list drawn
// must always be the one a full sort of the enabled renderers gives, and every enabled particle
// system counted once.
TEST_F(DrawOrder, ArrivalsDeparturesAndChangedKeysDrawInTheOrderAFullSortGives) {
  engine::TexturePtr textures[] = {Solid(Color(1, 0, 0, 1)), Solid(Color(0, 1, 0, 1)), Solid(Color(0, 0, 1, 1))};
  std::vector<engine::SpriteRenderer*> all;
  int made = 0;
  auto make = [&](bool enabled) {
    const int i = made++;
    engine::SpriteRenderer* s = Add(textures[i % 3], i % 4);
    s->sortingLayer = i % 2;
    // Each one somewhere of its own on screen, so the quads drawn tell which one they are.
    s->transform().SetPosition(
        {-1.5f + 0.0625f * static_cast<float>(i % 48), 0.0625f * static_cast<float>(i % 5), static_cast<float>(i % 3)});
    s->SetEnabled(enabled);
    all.push_back(s);
  };
  for (int i = 0; i < 24; ++i) make(i % 3 != 0);
  // Particles of no size: counted, never drawn.
  std::vector<engine::ParticleSystem*> sprays;
  for (int i = 0; i < 4; ++i) {
    auto* ps = ctx_.CreateObject("spray")->AddComponent<engine::ParticleSystem>();
    ps->startSize = 0;
    ps->startLifetime = 100;
    ps->rateOverTime = 100.0f * static_cast<float>(i + 1);
    ps->sortingOrder = i;
    sprays.push_back(ps);
  }
  Meddler* meddler = ctx_.CreateObject("meddler")->AddComponent<Meddler>();
  meddler->sortingLayer = -1;  // first, so whatever it takes away is still ahead in the walk

  std::uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  auto pick = [&] { return all[static_cast<std::size_t>(next(static_cast<int>(all.size())))]; };
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    for (int k = 0; k < 4; ++k) {
      engine::SpriteRenderer* s = pick();
      switch (next(8)) {
        case 0:
          s->SetEnabled(!s->enabled());
          break;
        case 1:
          s->sortingOrder = next(4);
          break;
        case 2:
          s->sortingLayer = next(2);
          break;
        case 3:
          s->transform().SetPosition(s->transform().position() + engine::Vec3{0, 0, next(2) ? 1.0f : -1.0f});
          break;
        case 4:
          s->sprite = engine::Sprite::Create(textures[next(3)], 16.0f);
          break;
        case 5:
          if (all.size() > 8) {
            all.erase(std::find(all.begin(), all.end(), s));
            ctx_.DestroyNow(&s->gameObject());
          }
          break;
        case 6:
          make(next(3) != 0);
          break;
        default: {
          engine::ParticleSystem* ps = sprays[static_cast<std::size_t>(next(4))];
          ps->SetEnabled(!ps->enabled());
          break;
        }
      }
    }
    if (frame % 5 == 1) {
      engine::SpriteRenderer* s = pick();
      const bool gone = next(2) != 0;
      if (gone) all.erase(std::find(all.begin(), all.end(), s));
      meddler->onDraw = [this, s, gone] {
        if (gone)
          ctx_.DestroyNow(&s->gameObject());
        else
          s->SetEnabled(false);
      };
    }
    if (frame % 7 == 3) continue;  // changes of two frames at once
    ctx_.Step(0.02f);
    std::vector<engine::SpriteRenderer*> expected;
    for (engine::SpriteRenderer* s : all)
      if (s->enabled()) expected.push_back(s);
    std::sort(expected.begin(), expected.end(), [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
      const float za = a->transform().position().z, zb = b->transform().position().z;
      if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      if (za != zb) return za > zb;
      if (a->batchTexture()->id() != b->batchTexture()->id()) return a->batchTexture()->id() < b->batchTexture()->id();
      return a->enableSerial() < b->enableSerial();
    });
    const auto& v = rs_.worldList().vertices();
    ASSERT_EQ(v.size(), 4 * expected.size());
    const auto& toScreen = camera_->WorldToScreenMatrix(64, 64);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const engine::Vec3 at = toScreen.Apply(expected[i]->transform().position());
      const engine::Vec2 mid = (v[4 * i].position + v[4 * i + 2].position) * 0.5f;
      EXPECT_NEAR(mid.x, at.x, 1e-3f) << i;
      EXPECT_NEAR(mid.y, at.y, 1e-3f) << i;
    }
    int particles = 0;
    for (const engine::ParticleSystem* ps : sprays) {
      EXPECT_EQ(ps->particleCount() > 0, ps->enabled()) << "enabled sprays are stepped";
      particles += ps->particleCount();
    }
    EXPECT_EQ(rs_.stats().particles, particles);
  }
}

// A sprite under a parent, kept from frame to frame, against a twin built afresh in the same
// frame with the same look: after every change the kept quad must be the one the twin draws.
TEST_F(DrawOrder, AKeptQuadFollowsEverythingItComesFrom) {
  auto atlas = Solid(Color(1, 1, 1, 1));
  struct Look {
    engine::Vec3 parentAt{0.5f, -0.25f, 0};
    float parentTurn = 10, childTurn = 20;
    engine::Vec3 parentScale{1, 1, 1};
    bool mirrored = false, flipX = false, flipY = false;
    engine::Vec3 childAt{0.25f, 0.5f, 0};
    engine::SpritePtr sprite;
    Color color = Color::White();
  } look;
  look.sprite = engine::Sprite::Create(atlas, {0, 0, 8, 4}, {0.25f, 0.5f}, 16.0f);
  auto pose = [&](engine::GameObject& parent, engine::SpriteRenderer& sr) {
    parent.transform().SetLocalPosition(look.parentAt);
    parent.transform().SetLocalRotation(look.parentTurn);
    parent.transform().SetLocalScale(look.parentScale);
    parent.transform().SetLocalMirrored(look.mirrored);
    sr.transform().SetLocalPosition(look.childAt);
    sr.transform().SetLocalRotation(look.childTurn);
    sr.sprite = look.sprite;
    sr.flipX = look.flipX;
    sr.flipY = look.flipY;
    sr.color = look.color;
  };
  auto build = [&](int order) {
    engine::GameObject* parent = ctx_.CreateObject("parent");
    auto* sr = ctx_.CreateObject("sprite")->AddComponent<engine::SpriteRenderer>();
    sr->transform().SetParent(&parent->transform(), false);
    sr->sortingOrder = order;
    pose(*parent, *sr);
    return sr;
  };
  engine::SpriteRenderer* kept = build(0);
  engine::GameObject* keptParent = &kept->transform().parent()->gameObject();

  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"the parent moved", [&] { look.parentAt.x += 0.75f; }},
      {"the parent turned", [&] { look.parentTurn = 95; }},
      {"the parent scaled",
       [&] {
         look.parentScale = {2, 0.5f, 1};
       }},
      {"the parent mirrored", [&] { look.mirrored = true; }},
      {"the sprite turned", [&] { look.childTurn = -30; }},
      {"another sprite",
       [&] {
         look.sprite = engine::Sprite::Create(atlas, {2, 2, 4, 6}, {0.5f, 0}, 8.0f);
       }},
      {"flipped in x", [&] { look.flipX = true; }},
      {"flipped in y", [&] { look.flipY = true; }},
      {"tinted", [&] { look.color = Color(1, 0.5f, 0.25f, 0.75f); }},
      {"the camera moved",
       [&] {
         cameraObject_->transform().SetPosition({1, 2, 0});
       }},
      {"the camera zoomed", [&] { camera_->orthographicSize = 3; }},
      {"the screen resized", [&] { rs_.SetScreenSize(80, 48); }},
  };
  ctx_.Step(0.02f);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    pose(*keptParent, *kept);
    engine::SpriteRenderer* fresh = build(1);
    ctx_.Step(0.02f);
    const auto& v = rs_.worldList().vertices();
    ASSERT_EQ(v.size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(v[i].position, v[i + 4].position) << i;
      EXPECT_EQ(v[i].uv, v[i + 4].uv) << i;
      EXPECT_EQ(v[i].color, v[i + 4].color) << i;
    }
    fresh->SetEnabled(false);
    ctx_.Destroy(&fresh->transform().parent()->gameObject());
  }
}

}  // namespace
