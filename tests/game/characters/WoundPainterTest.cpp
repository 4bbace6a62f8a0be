// The wound painter on a plain 16 x 12 sprite drawn by a headless software renderer, so the
// wound atlas's page has a device copy and every upload is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/Pixel2DCaculate.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_atlas.h"
#include "game/characters/FigureStage.h"
#include "stage/StressYard.h"

namespace figures_test {
namespace {

constexpr int kW = 16, kH = 12;
const engine::Color kSkin{0.8f, 0.6f, 0.4f, 1};
// Not on a 1/255 step: painted pixels must still be recognised once stored in 8 bits.
const engine::Color kBlood{0.62f, 0.04f, 0.04f, 1};

engine::RenderOptions Offscreen() {
  engine::RenderOptions o;
  o.backend = engine::RenderBackend::Offscreen;
  o.width = 160;
  o.height = 120;
  return o;
}

class WoundPainter : public ::testing::Test {
 protected:
  WoundPainter() : stage(Offscreen()) {
    source = engine::Texture2D::Create(kW, kH, "plain");
    source->Fill(kSkin);
    go = engine::GameObject::Create("part");
    go->transform().SetPosition(origin);
    sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Create(source, 16.0f);
    painter = go->AddComponent<game::Pixel2DCaculate>();
    painter->InitializedPixel();
    stage.ctx.Step(1.0f / 60);  // drawn once: the working texture now has a device copy
    tex = painter->_tex;
  }

  // The world point at the centre of pixel (i, j) plus a fraction.
  engine::Vec3 At(float px, float py) const {
    return {origin.x + px / 16 - kW / 32.0f, origin.y + py / 16 - kH / 32.0f, 0};
  }
  int Count(engine::Color32 c) const {
    int n = 0;
    for (int x = 0; x < kW; ++x)
      for (int y = 0; y < kH; ++y) n += painter->WorkingPixel(x, y) == c;
    return n;
  }
  int Holes() const {
    int n = 0;
    for (int x = 0; x < kW; ++x)
      for (int y = 0; y < kH; ++y) n += painter->WorkingPixel(x, y).a == 0;
    return n;
  }
  // The pixels round the part's room on the page that are not its own: none painted.
  int PaintedAround() const {
    const engine::RectInt r = painter->workingRect();
    int n = 0;
    for (int x = r.x - 2; x < r.x + r.width + 2; ++x)
      for (int y = r.y - 2; y < r.y + r.height + 2; ++y) {
        const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        n += !inside && !(tex->GetPixel32(x, y) == engine::Color32{});
      }
    return n;
  }
  static engine::Color32 Ring() { return engine::Color32::From(game::Pixel2DCaculate::WoundRingColor(kBlood)); }

  FigureStage stage;
  // Two units above the map's floor: in view on any screen, as the play camera frames the floor.
  const engine::Vec3 origin{0, stage.floor + 2, 0};
  engine::TexturePtr source, tex;
  engine::GameObject* go = nullptr;
  engine::SpriteRenderer* sr = nullptr;
  game::Pixel2DCaculate* painter = nullptr;
};

TEST_F(WoundPainter, WorksOnItsOwnCopyShownByTheRenderer) {
  ASSERT_TRUE(tex);
  EXPECT_NE(tex, source);
  EXPECT_NE(painter->tex, tex);
  EXPECT_EQ(sr->sprite->texture(), tex);
  // Its own room on an atlas page, shown at the sprite's size.
  const engine::RectInt room = painter->workingRect();
  EXPECT_EQ(room.width, kW);
  EXPECT_EQ(room.height, kH);
  EXPECT_EQ(sr->sprite->rect().x, static_cast<float>(room.x));
  EXPECT_EQ(sr->sprite->rect().y, static_cast<float>(room.y));
  EXPECT_EQ(sr->localBounds().size().x, kW / 16.0f);
  EXPECT_EQ(painter->WorkingPixels(), source->GetPixels32());
  EXPECT_EQ(painter->pixelPerUnit, 16);
  EXPECT_GT(tex->uploadCount(), 0);
}

TEST_F(WoundPainter, HoleRingedByPaleBloodAndOnlyTheChangedRectUploaded) {
  const int uploads = tex->uploadCount();
  painter->InputDamage(10, At(8, 6), kBlood);
  // A hole of Chebyshev radius < 2 around (8, 6): 3 x 3 pixels; the ring out to 4: 7 x 7 less those.
  EXPECT_EQ(Holes(), 9);
  EXPECT_EQ(painter->WorkingPixel(8, 6).a, 0);
  EXPECT_EQ(Count(Ring()), 40);
  EXPECT_EQ(painter->WorkingPixel(4, 6), engine::Color32::From(kSkin));
  EXPECT_EQ(tex->uploadCount(), uploads + 1);
  EXPECT_EQ(tex->lastUploadPixels(), 7 * 7);
  EXPECT_EQ(source->GetPixel32(8, 6), engine::Color32::From(kSkin)) << "the sprite's own texture is never painted";
}

TEST_F(WoundPainter, SameWoundTwiceChangesNothing) {
  painter->InputDamage(10, At(8.3f, 6.6f), kBlood);
  const std::vector<engine::Color32> once = painter->WorkingPixels();
  const int uploads = tex->uploadCount();
  painter->InputDamage(10, At(8.3f, 6.6f), kBlood);
  EXPECT_EQ(painter->WorkingPixels(), once);
  EXPECT_EQ(tex->uploadCount(), uploads);
  EXPECT_TRUE(tex->dirtyRect().Empty());
}

TEST_F(WoundPainter, PaintedPixelsAreKeptByLaterWounds) {
  painter->InputDamage(10, At(6, 6), kBlood);
  const int holesBefore = Holes();
  // The second wound's ring covers the first wound's hole: the hole stays a hole.
  painter->InputDamage(10, At(9, 6), kBlood);
  EXPECT_EQ(painter->WorkingPixel(6, 6).a, 0);
  EXPECT_EQ(painter->WorkingPixel(7, 6).a, 0);
  EXPECT_GT(Holes(), holesBefore);
}

TEST_F(WoundPainter, WoundAtTheEdgeStaysInsideItsRoom) {
  struct Case {
    float px, py;
    int holes;
  } cases[] = {
      {0, 0, 4},          // a corner: only the 2 x 2 hole pixels that exist
      {-1.5f, 6, 3},      // left of the sprite: the first column only
      {kW + 0.5f, 6, 3},  // right of it: the last column only
      {8, kH + 2.5f, 0},  // above: only ring pixels reach in
      {400, 400, 0},      // far away: nothing at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre (" << c.px << ", " << c.py << ")");
    painter->InitializedPixel();
    painter->InputDamage(10, At(c.px, c.py), kBlood);
    EXPECT_EQ(Holes(), c.holes);
    EXPECT_EQ(PaintedAround(), 0) << "nothing spills onto the page round the room";
  }
}

TEST_F(WoundPainter, SizeZeroMakesAtMostOneHolePixel) {
  for (float f : {0.0f, 0.25f, 0.5f, 0.99f}) {
    SCOPED_TRACE(f);
    painter->InitializedPixel();
    painter->InputDamage(0, At(5 + f, 5 + f), kBlood);
    EXPECT_EQ(Holes(), 1);
    EXPECT_EQ(Count(Ring()), 0);
  }
  painter->InitializedPixel();
  painter->InputDamage(-3, At(5, 5), kBlood);
  EXPECT_EQ(Holes(), 0) << "a negative size paints nothing";
}

TEST_F(WoundPainter, FireScorchesAboutHalfAndWoundsSkipScorch) {
  const engine::Color32 scorch = engine::Color32::From(painter->burningWoodColor);
  painter->InputFireEffect();
  const int first = Count(scorch);
  EXPECT_GT(first, kW * kH / 4);
  EXPECT_LT(first, kW * kH * 3 / 4);
  painter->InputFireEffect();
  EXPECT_GT(Count(scorch), first) << "repeated burns blacken step by step";
  const int scorched = Count(scorch);
  painter->InputDamage(10, At(8, 6), kBlood);
  EXPECT_EQ(Count(scorch), scorched) << "scorched pixels are never repainted";
  EXPECT_EQ(PaintedAround(), 0) << "the scorch stays in the room";
}

TEST_F(WoundPainter, FrostTintsWithoutTouchingPixels) {
  const std::vector<engine::Color32> before = painter->WorkingPixels();
  painter->InputIceEffect();
  EXPECT_EQ(sr->color, painter->iceBlueColor);
  EXPECT_EQ(painter->WorkingPixels(), before);
}

TEST_F(WoundPainter, NewLifeRestoresCleanPixelsInPlaceUploadingOnlyThePaintedRect) {
  const engine::SpritePtr shown = sr->sprite;
  painter->InputDamage(10, At(3, 3), kBlood);
  painter->InputDamage(10, At(5, 4), kBlood);
  painter->InputIceEffect();
  const int uploads = tex->uploadCount();
  painter->InitializedPixel();
  EXPECT_EQ(painter->_tex, tex) << "no new texture for a new life";
  EXPECT_EQ(sr->sprite, shown) << "no new sprite either";
  EXPECT_EQ(painter->WorkingPixels(), source->GetPixels32());
  EXPECT_EQ(sr->color, engine::Color::White());
  EXPECT_EQ(tex->uploadCount(), uploads + 1);
  // Columns 0..8, rows 0..7 were painted: that rectangle goes up, not the whole texture.
  EXPECT_EQ(tex->lastUploadPixels(), 9 * 8);
  // A clean life has nothing to restore.
  painter->InitializedPixel();
  EXPECT_EQ(tex->uploadCount(), uploads + 1);
}

TEST(WoundPainterAlone, WithoutASpriteItDoesNothingAndSaysSoOnce) {
  FigureStage stage;
  engine::Log::Clear();
  auto* painter = engine::GameObject::Create("bare")->AddComponent<game::Pixel2DCaculate>();
  painter->InitializedPixel();
  painter->InitializedPixel();
  painter->InputDamage(10, {0, 0, 0}, kBlood);
  painter->InputFireEffect();
  painter->InputIceEffect();
  EXPECT_FALSE(painter->_tex);
  int warnings = 0;
  for (auto& e : engine::Log::Entries()) warnings += e.text.find("no sprite to paint on") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// The shipped figures: every painted part of every kind on one atlas page, each in a room of
// its own; a figure back in its pool keeps its rooms for its next life, a destroyed one gives
// them back.
TEST(WoundAtlas, ShippedFiguresPaintOnOnePageAndGiveTheirRoomsBackWhenDestroyed) {
  FigureStage stage;
  const engine::TextureAtlas& atlas = game::Pixel2DCaculate::WoundAtlas();
  const int roomsBefore = atlas.regionCount();
  const std::vector<game::CharacterControl*> figures = {stage.Spawn(game::PoolName::Character, -2),
                                                        stage.Spawn(game::PoolName::Zombie, 0),
                                                        stage.Spawn(game::PoolName::Robot, 2)};
  stage.Step();
  std::vector<engine::RectInt> rooms;
  const engine::Texture2D* page = nullptr;
  for (game::CharacterControl* f : figures) {
    ASSERT_NE(f, nullptr);
    for (game::Pixel2DCaculate* p : f->gameObject().GetComponentsInChildren<game::Pixel2DCaculate>(true)) {
      SCOPED_TRACE(p->gameObject().name());
      ASSERT_TRUE(p->_tex);
      if (!page) page = p->_tex.get();
      EXPECT_EQ(p->_tex.get(), page);
      EXPECT_EQ(p->spr.Get()->sprite->texture().get(), page);
      EXPECT_EQ(p->WorkingPixels().size(), static_cast<std::size_t>(p->tex->width() * p->tex->height()));
      for (const engine::RectInt& r : rooms)
        EXPECT_FALSE(r.x < p->workingRect().x + p->workingRect().width && p->workingRect().x < r.x + r.width &&
                     r.y < p->workingRect().y + p->workingRect().height && p->workingRect().y < r.y + r.height);
      rooms.push_back(p->workingRect());
    }
  }
  EXPECT_EQ(static_cast<int>(rooms.size()), 33);
  EXPECT_EQ(atlas.regionCount(), roomsBefore + 33);
  stage.ctx.Destroy(&figures[0]->gameObject());
  stage.Step();
  EXPECT_EQ(atlas.regionCount(), roomsBefore + 22);
}

// The shipped figures are drawn at 64 texels a unit and keep their world size (the collider is
// the sprite less a sixteenth of a unit), so a wound is a small hole in a part and a burn comes
// in flecks of a sixteenth of a unit, 4 x 4 texels.
TEST(WoundAtlas, ShippedPartsAreFineEnoughForAWoundToBeASmallHole) {
  FigureStage stage;
  const std::vector<game::CharacterControl*> figures = {stage.Spawn(game::PoolName::Character, -2),
                                                        stage.Spawn(game::PoolName::Zombie, 0),
                                                        stage.Spawn(game::PoolName::Robot, 2)};
  stage.Step();
  for (game::CharacterControl* f : figures) {
    ASSERT_NE(f, nullptr);
    for (game::Pixel2DCaculate* p : f->gameObject().GetComponentsInChildren<game::Pixel2DCaculate>(true)) {
      SCOPED_TRACE(f->gameObject().name() + " " + p->gameObject().name());
      const engine::SpriteRenderer& sr = *p->spr.Get();
      EXPECT_EQ(p->pixelPerUnit, 64);
      EXPECT_EQ(p->ScorchFleck(), 4);
      const engine::Vec2 box = p->gameObject().GetComponent<engine::BoxCollider2D>()->size();
      EXPECT_NEAR(sr.localBounds().size().x, box.x + 1.0f / 16, 1e-4f);
      EXPECT_NEAR(sr.localBounds().size().y, box.y + 1.0f / 16, 1e-4f);

      const engine::RectInt room = p->workingRect();
      const std::vector<engine::Color32> clean = p->WorkingPixels();
      p->InputDamage(10, p->transform().position(), kBlood);
      const std::vector<engine::Color32> hurt = p->WorkingPixels();
      int changed = 0;
      for (std::size_t i = 0; i < clean.size(); ++i) changed += !(hurt[i] == clean[i]);
      EXPECT_GT(changed, 0);
      EXPECT_LE(changed, 8 * 8) << "one wound: a 4 x 4 hole and its ring";
      EXPECT_LT(changed * 6, room.width * room.height) << "most of the part is left";

      p->InitializedPixel();
      p->InputFireEffect();
      const engine::Color32 scorch = engine::Color32::From(p->burningWoodColor);
      int flecks = 0, scorched = 0, mixed = 0;
      for (int x0 = 0; x0 < room.width; x0 += 4)
        for (int y0 = 0; y0 < room.height; y0 += 4) {
          int n = 0;
          for (int x = x0; x < x0 + 4; ++x)
            for (int y = y0; y < y0 + 4; ++y) n += p->WorkingPixel(x, y) == scorch;
          ++flecks;
          scorched += n == 16;
          mixed += n != 0 && n != 16;
        }
      EXPECT_EQ(mixed, 0) << "whole flecks burn";
      EXPECT_GT(scorched, 0);
      EXPECT_LT(scorched, flecks);
      p->InitializedPixel();
    }
  }
}

// The crowded yard of the shipped templates (100 figures, 200 items) draws in a few dozen
// batches: the parts share their atlas page, and renderers of one order group by texture.
TEST(WoundAtlas, CrowdedYardDrawsInAFewDozenBatches) {
  stage::Stage s(scenarios::StressYardOptions());
  const scenarios::StressYard yard = scenarios::BuildStressYard(s);
  EXPECT_EQ(yard.figures.size(), 100u);
  EXPECT_EQ(static_cast<int>(yard.items.size()) + yard.bullets, 200);
  s.Step(10);
  const engine::FrameStats& st = engine::RenderSystem::Of(s.ctx)->stats();
  EXPECT_GT(st.renderersDrawn, 1100);
  EXPECT_LE(st.batches, 60u);
}

}  // namespace
}  // namespace figures_test
