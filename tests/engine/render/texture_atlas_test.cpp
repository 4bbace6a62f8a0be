// The texture atlas: rooms that never overlap (padding included), released rooms cleared and
// taken again, a second page only when the first is full, and sprites from one page drawn in
// one batch with nothing of a neighbour showing at their edges.
#include "engine/render/texture_atlas.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using engine::AtlasRegion;
using engine::RectInt;
using engine::TextureAtlas;

RectInt Padded(const RectInt& r, int p) { return {r.x - p, r.y - p, r.width + 2 * p, r.height + 2 * p}; }

bool Overlap(const RectInt& a, const RectInt& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(TextureAtlas, RoomsOfManySizesNeverOverlapAndStayOnTheirPage) {
  TextureAtlas atlas("test", 128, 2);
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> side(1, 20);
  std::vector<AtlasRegion> rooms;
  rooms.reserve(160);
  for (int i = 0; i < 120; ++i) rooms.push_back(atlas.Allocate(side(rng), side(rng)));
  // Some go, and others of other sizes take their place.
  for (std::size_t i = 0; i < rooms.size(); i += 3) rooms[i].Release();
  for (int i = 0; i < 40; ++i) rooms.push_back(atlas.Allocate(side(rng), side(rng)));
  int held = 0;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    if (!rooms[i]) continue;
    ++held;
    const RectInt a = Padded(rooms[i].rect(), 2);
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + a.width, 128);
    EXPECT_LE(a.y + a.height, 128);
    for (std::size_t j = i + 1; j < rooms.size(); ++j) {
      if (rooms[j] && rooms[j].page() == rooms[i].page()) {
        EXPECT_FALSE(Overlap(a, Padded(rooms[j].rect(), 2))) << "rooms " << i << " and " << j;
      }
    }
  }
  EXPECT_EQ(atlas.regionCount(), held);
  EXPECT_GT(atlas.pageCount(), 1) << "160 rooms of up to 24 x 24 do not fit on one 128 page";
}

TEST(TextureAtlas, ReleasedRoomIsClearedAndTakenAgainBeforeANewPage) {
  TextureAtlas atlas("test", 64, 1);
  // A 62 x 62 room fills the page: the next one needs a page of its own.
  AtlasRegion big = atlas.Allocate(62, 62);
  ASSERT_TRUE(big);
  const RectInt r = big.rect();
  big.page()->SetPixel32(r.x, r.y, {200, 0, 0, 255});
  big.page()->SetPixel32(r.x + 61, r.y + 61, {200, 0, 0, 255});
  engine::TexturePtr first = big.page();
  big.Release();
  EXPECT_FALSE(big);
  EXPECT_EQ(first->GetPixel32(r.x, r.y), engine::Color32{});
  EXPECT_EQ(first->GetPixel32(r.x + 61, r.y + 61), engine::Color32{});
  AtlasRegion a = atlas.Allocate(30, 10);
  AtlasRegion b = atlas.Allocate(30, 10);
  EXPECT_EQ(a.page(), first);
  EXPECT_EQ(b.page(), first);
  EXPECT_EQ(atlas.pageCount(), 1);
  AtlasRegion c = atlas.Allocate(62, 62);
  EXPECT_EQ(atlas.pageCount(), 2);
  EXPECT_NE(c.page(), first);
  // Moving a room hands it over; only one release gives it back.
  AtlasRegion moved = std::move(a);
  EXPECT_FALSE(a);  // NOLINT(bugprone-use-after-move): a moved-from room must read as none
  EXPECT_EQ(atlas.regionCount(), 3);
  moved = AtlasRegion();
  EXPECT_EQ(atlas.regionCount(), 2);
}

TEST(TextureAtlas, SizesThatCannotFitAreRefusedWithAWarning) {
  TextureAtlas atlas("test", 64, 2);
  engine::Log::Clear();
  for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {61, 4}, {4, 61}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    EXPECT_FALSE(atlas.Allocate(w, h));
  }
  EXPECT_EQ(atlas.regionCount(), 0);
  int warnings = 0;
  for (auto& e : engine::Log::Entries()) warnings += e.text.find("no room of") != std::string::npos;
  EXPECT_EQ(warnings, 4);
}

TEST(TextureAtlas, ARoomOutlivesItsAtlas) {
  AtlasRegion room;
  {
    TextureAtlas atlas("test", 64, 1);
    room = atlas.Allocate(8, 8);
  }
  ASSERT_TRUE(room);
  room.page()->SetPixel32(room.rect().x, room.rect().y, {1, 2, 3, 4});
  room.Release();
  EXPECT_FALSE(room);
}

class AtlasDrawing : public render_test::RenderFixture {};

// Ten 8 x 8 sprites from rooms of one page: one draw call, and each shows its own colour up to
// its edge with nothing of the rooms beside it, also turned.
TEST_F(AtlasDrawing, SpritesOfOnePageDrawInOneBatchWithoutTheirNeighbours) {
  TextureAtlas atlas("test", 128, 2);
  std::vector<AtlasRegion> rooms;
  const engine::Color32 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}};
  for (int i = 0; i < 10; ++i) {
    AtlasRegion room = atlas.Allocate(8, 8);
    const RectInt r = room.rect();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) room.page()->SetPixel32(r.x + x, r.y + y, colours[i % 2]);
    auto* go = ctx_.CreateObject("part");
    go->transform().SetPosition({-1.5f + static_cast<float>(i % 5) * 0.75f, i < 5 ? -1.0f : 1.0f, 0});
    go->transform().SetLocalRotation(i == 7 ? 33.0f : 0.0f);
    go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(
        room.page(), engine::Rect{static_cast<float>(r.x), static_cast<float>(r.y), 8, 8}, {0.5f, 0.5f}, 16);
    rooms.push_back(std::move(room));
  }
  ctx_.Step(1.0f / 60);
  EXPECT_EQ(rs_.worldList().batches().size(), 1u);
  render_test::Frame f = Grab();
  // Every lit pixel is one of the two colours: a neighbour's room or a stray padding texel
  // would show as something else only if it bled, so count the colours of each sprite's area.
  int red = 0, green = 0, other = 0;
  for (const engine::Color32& c : f.px) {
    if (c == colours[0])
      ++red;
    else if (c == colours[1])
      ++green;
    else if (!(c.r == 0 && c.g == 0 && c.b == 0))
      ++other;
  }
  EXPECT_EQ(other, 0);
  // Five red and five green sprites of 8 x 8 screen pixels (the turned one keeps its area
  // to within its rasterised edge).
  EXPECT_NEAR(red, 5 * 64, 8);
  EXPECT_NEAR(green, 5 * 64, 8);
}

}  // namespace
