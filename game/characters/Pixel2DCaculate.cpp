/*
 * Keeps two copies of a sprite's pixels, a clean one and one on a shared atlas page, and paints
 * damage into the second. Both are made by SetUp, which InitializedPixel runs; InputDamage and
 * InputFireEffect do nothing until they exist. Damage is written through Paint, which grows the
 * soiled_ rectangle, and the next InitializedPixel restores just that rectangle. Each operation
 * calls Apply once at its end, and only if a pixel changed.
 */
#include "characters/Pixel2DCaculate.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialize.h"
#include "engine/transform.h"

namespace game {
namespace {

constexpr float kRingShare = 0.3f;  // how far the ring colour moves towards white
constexpr float kHoleRadius = 2;    // Chebyshev pixels
constexpr float kRingRadius = 4;
constexpr float kScorchFleckUnits = 1.0f / 16;

// Pixels are 8-bit, so "already painted" is an exact match with the colour as stored: a
// float tolerance would miss every colour that does not fall on a 1/255 step.
engine::Color32 Stored(engine::Color c) { return engine::Color32::From(c); }

// Grows a to take in one pixel; the far edges are exclusive, hence the + 1. {2, 3, 1, 1} with
// pixel (5, 1) becomes {2, 1, 4, 3}.
engine::RectInt Union(engine::RectInt a, int x, int y) {
  if (a.Empty()) return {x, y, 1, 1};
  const int x0 = std::min(a.x, x), y0 = std::min(a.y, y);
  const int x1 = std::max(a.x + a.width, x + 1), y1 = std::max(a.y + a.height, y + 1);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

engine::TextureAtlas& Pixel2DCaculate::WoundAtlas() {
  // A page of 1024 holds the parts of some eighty figures at 64 texels a unit (the game caps a
  // yard at far fewer; the hundred-figure stress yard takes two pages and still draws in a few
  // dozen batches); the padding keeps a sample that lands just outside a part's edge off its
  // neighbour.
  static engine::TextureAtlas atlas("wound atlas", 1024, 2, engine::FilterMode::Point);
  return atlas;
}

void Pixel2DCaculate::Reflect(engine::Fields<Pixel2DCaculate>& f) {
  f("burningWoodColor", &Pixel2DCaculate::burningWoodColor);
  f("iceBlueColor", &Pixel2DCaculate::iceBlueColor);
  f("pixelPerUnit", &Pixel2DCaculate::pixelPerUnit);
}

// Alpha is lifted as well. A channel of 0.5 becomes 0.65, 0 becomes 0.3 and 1 stays 1, so input
// from 0 to 1 stays in that range.
engine::Color Pixel2DCaculate::WoundRingColor(engine::Color c) {
  auto up = [](float v) { return v + (1 - v) * kRingShare; };
  return {up(c.r), up(c.g), up(c.b), up(c.a)};
}

engine::TexturePtr Pixel2DCaculate::SpriteToTexture2D(const engine::SpritePtr& sprite) {
  if (!sprite || !sprite->texture()) return nullptr;
  const engine::Rect r = sprite->rect();
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  engine::TexturePtr out = engine::Texture2D::Create(w, h, sprite->texture()->name() + " (copy)");
  out->SetFilterMode(sprite->texture()->filterMode());
  const engine::Texture2D& src = *sprite->texture();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out->SetPixel32(x, y, src.GetPixel32(x0 + x, y0 + y));
  out->Apply();
  return out;
}

engine::TexturePtr Pixel2DCaculate::DuplicateTexture(const engine::TexturePtr& origin) {
  if (!origin) return nullptr;
  engine::TexturePtr out = origin->Duplicate();
  out->Apply();
  return out;
}

engine::SpritePtr Pixel2DCaculate::TextureToSprite2D(const engine::TexturePtr& texture) const {
  if (!texture) return nullptr;
  return engine::Sprite::Create(texture, pixelPerUnit, {0.5f, 0.5f});
}

// Returns whether there are working pixels to paint. A missing sprite leaves the flag unset, so a
// later call tries again; once a sprite is found the flag is set before the copies are made, so a
// failed copy or allocation is not retried.
bool Pixel2DCaculate::SetUp() {
  if (initializeForTheFirstFime) return static_cast<bool>(_tex);
  if (!spr) spr = gameObject().GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* r = spr.Get();
  if (!r || !r->sprite) {
    if (!warnedNoSprite_) {
      warnedNoSprite_ = true;
      engine::Log::Warning("Pixel2DCaculate: '" + gameObject().name() + "' has no sprite to paint on");
    }
    return false;
  }
  initializeForTheFirstFime = true;
  tex = SpriteToTexture2D(r->sprite);
  // Read before the new sprite is created below, which uses it to keep the part's size.
  pixelPerUnit = r->sprite->pixelsPerUnit();
  if (!tex) return false;
  room_ = WoundAtlas().Allocate(tex->width(), tex->height());
  if (!room_) return false;
  _tex = room_.page();
  const engine::RectInt at = room_.rect();
  for (int y = 0; y < at.height; ++y)
    for (int x = 0; x < at.width; ++x) _tex->SetPixel32(at.x + x, at.y + y, tex->GetPixel32(x, y));
  _tex->Apply();
  sprite_ = engine::Sprite::Create(_tex,
                                   engine::Rect{static_cast<float>(at.x), static_cast<float>(at.y),
                                                static_cast<float>(at.width), static_cast<float>(at.height)},
                                   {0.5f, 0.5f}, pixelPerUnit);
  return true;
}

engine::Color32 Pixel2DCaculate::WorkingPixel(int x, int y) const {
  const engine::RectInt at = room_.rect();
  if (!_tex || x < 0 || y < 0 || x >= at.width || y >= at.height) return {};
  return _tex->GetPixel32(at.x + x, at.y + y);
}

// Before SetUp the room is empty, so the loops do not run and the null _tex is not touched.
std::vector<engine::Color32> Pixel2DCaculate::WorkingPixels() const {
  const engine::RectInt at = room_.rect();
  std::vector<engine::Color32> out;
  out.reserve(static_cast<std::size_t>(std::max(at.width, 0)) * static_cast<std::size_t>(std::max(at.height, 0)));
  for (int y = 0; y < at.height; ++y)
    for (int x = 0; x < at.width; ++x) out.push_back(_tex->GetPixel32(at.x + x, at.y + y));
  return out;
}

void Pixel2DCaculate::ShowWorking() {
  if (engine::SpriteRenderer* r = spr.Get()) r->sprite = sprite_;
}

void Pixel2DCaculate::Paint(int x, int y, engine::Color32 c) {
  const engine::RectInt at = room_.rect();
  _tex->SetPixel32(at.x + x, at.y + y, c);
  soiled_ = Union(soiled_, x, y);
}

void Pixel2DCaculate::InitializedPixel() {
  if (!SetUp()) return;
  // The first life finds nothing soiled, since SetUp has just copied the clean pixels.
  if (!soiled_.Empty()) {
    for (int y = soiled_.y; y < soiled_.y + soiled_.height; ++y)
      for (int x = soiled_.x; x < soiled_.x + soiled_.width; ++x)
        _tex->SetPixel32(room_.rect().x + x, room_.rect().y + y, tex->GetPixel32(x, y));
    soiled_ = {};
    _tex->Apply();
  }
  ShowWorking();
  if (engine::SpriteRenderer* r = spr.Get()) r->color = engine::Color::White();
}

void Pixel2DCaculate::InputDamage(int size, engine::Vec3 center, engine::Color injuredColor) {
  if (!_tex || size < 0) return;
  engine::SpriteRenderer* r = spr.Get();
  if (!r) return;
  const engine::Vec3 local = transform().InverseTransformPoint(center);
  const engine::Vec3 ext = r->localBounds().extents;
  const float k = pixelPerUnit;
  // Measured from the bottom-left corner: a 16 x 16 sprite at 16 pixels a unit has extents of 0.5,
  // so a hit at local (0, 0) lands on pixel (8, 8).
  const float px = (local.x + ext.x) * k, py = (local.y + ext.y) * k;
  if (!std::isfinite(px) || !std::isfinite(py)) return;

  const engine::Color32 blood = Stored(injuredColor);
  const engine::Color32 hole = Stored({injuredColor.r, injuredColor.g, injuredColor.b, 0});
  const engine::Color32 ring = Stored(WoundRingColor(injuredColor));
  const engine::Color32 scorch = Stored(burningWoodColor);
  const engine::Color32 frost = Stored(iceBlueColor);
  const int w = room_.rect().width, h = room_.rect().height;
  // The scan starts at the integer part (towards zero) of the square's corner; pixels outside
  // the texture are never touched, so the scan is cut to it, and nothing beyond the ring is
  // painted, so it is cut to the ring too (a hit of size 10 scans 9 x 9 pixels, not 21 x 21).
  const float fsize = std::min(static_cast<float>(size), kRingRadius);
  const double iEnd = std::min<double>(px + fsize, w - 1), jEnd = std::min<double>(py + fsize, h - 1);
  // Clamped before the cast, because converting a floating-point value outside int's range is
  // undefined. With px = 8 and fsize = 4 in a sprite 16 wide, i runs from 4 to 12.
  const int i0 = static_cast<int>(std::clamp<double>(std::trunc(px - fsize), 0, w));
  const int j0 = static_cast<int>(std::clamp<double>(std::trunc(py - fsize), 0, h));
  bool changed = false;
  for (int i = i0; i <= iEnd; ++i) {
    for (int j = j0; j <= jEnd; ++j) {
      const engine::Color32 c = WorkingPixel(i, j);
      // Ring pixels are not in this list, so a second wound of the same colour beside the first
      // can turn ring into hole, but not hole back into ring.
      if (c == blood || c == hole || c == scorch || c == frost) continue;
      // On the row through the centre, with px = 8, columns 7 to 9 fall in the hole and 5, 6, 10
      // and 11 in the ring; 4 and 12 are exactly 4 away and stay as they are.
      const float d = std::max(std::fabs(px - static_cast<float>(i)), std::fabs(py - static_cast<float>(j)));
      engine::Color32 next;
      if (d < kHoleRadius)
        next = hole;
      else if (d < kRingRadius)
        next = ring;
      else
        continue;
      if (next == c) continue;
      Paint(i, j, next);
      changed = true;
    }
  }
  if (changed) _tex->Apply();
}

int Pixel2DCaculate::ScorchFleck() const {
  // 64 pixels a unit give 4, and 24 give 1.5, rounded to 2. The floor of 1 keeps the loops in
  // InputFireEffect moving, as a step of 0 would never end.
  return std::max(1, static_cast<int>(std::lround(pixelPerUnit * kScorchFleckUnits)));
}

void Pixel2DCaculate::InputFireEffect() {
  if (!_tex) return;
  const engine::Color32 scorch = Stored(burningWoodColor);
  const int w = room_.rect().width, h = room_.rect().height;
  const int fleck = ScorchFleck();
  bool changed = false;
  for (int i0 = 0; i0 < w; i0 += fleck) {
    for (int j0 = 0; j0 < h; j0 += fleck) {
      // One draw decides a whole fleck; the min calls below cut the last flecks off at the
      // sprite's edge.
      if (engine::Random::Range(0, 2) != 0) continue;
      for (int i = i0; i < std::min(i0 + fleck, w); ++i) {
        for (int j = j0; j < std::min(j0 + fleck, h); ++j) {
          if (WorkingPixel(i, j) == scorch) continue;
          Paint(i, j, scorch);
          changed = true;
        }
      }
    }
  }
  if (changed) _tex->Apply();
}

void Pixel2DCaculate::InputIceEffect() {
  // A known renderer is enough for the tint; SetUp runs only when spr is not set yet, because it
  // also finds the renderer.
  if (!spr && !SetUp()) return;
  if (engine::SpriteRenderer* r = spr.Get()) r->color = iceBlueColor;
}

}  // namespace game
