#include "characters/Pixel2DCaculate.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"

namespace game {
namespace {

constexpr float kRingShare = 0.3f;  // how far the ring colour moves towards white
constexpr float kHoleRadius = 2;    // Chebyshev pixels
constexpr float kRingRadius = 4;

// Pixels are 8-bit, so "already painted" is an exact match with the colour as stored: a
// float tolerance would miss every colour that does not fall on a 1/255 step.
engine::Color32 Stored(engine::Color c) { return engine::Color32::From(c); }

engine::RectInt Union(engine::RectInt a, int x, int y) {
  if (a.Empty()) return {x, y, 1, 1};
  const int x0 = std::min(a.x, x), y0 = std::min(a.y, y);
  const int x1 = std::max(a.x + a.width, x + 1), y1 = std::max(a.y + a.height, y + 1);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Pixel2DCaculate::Reflect(engine::Fields<Pixel2DCaculate>& f) {
  f("burningWoodColor", &Pixel2DCaculate::burningWoodColor);
  f("iceBlueColor", &Pixel2DCaculate::iceBlueColor);
  f("pixelPerUnit", &Pixel2DCaculate::pixelPerUnit);
}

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
  pixelPerUnit = r->sprite->pixelsPerUnit();
  _tex = DuplicateTexture(tex);
  sprite_ = TextureToSprite2D(_tex);
  return static_cast<bool>(_tex);
}

void Pixel2DCaculate::ShowWorking() {
  if (engine::SpriteRenderer* r = spr.Get()) r->sprite = sprite_;
}

void Pixel2DCaculate::Soil(int x, int y) { soiled_ = Union(soiled_, x, y); }

void Pixel2DCaculate::InitializedPixel() {
  if (!SetUp()) return;
  if (!soiled_.Empty()) {
    for (int y = soiled_.y; y < soiled_.y + soiled_.height; ++y)
      for (int x = soiled_.x; x < soiled_.x + soiled_.width; ++x) _tex->SetPixel32(x, y, tex->GetPixel32(x, y));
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
  const float px = (local.x + ext.x) * k, py = (local.y + ext.y) * k;
  if (!std::isfinite(px) || !std::isfinite(py)) return;

  const engine::Color32 blood = Stored(injuredColor);
  const engine::Color32 hole = Stored({injuredColor.r, injuredColor.g, injuredColor.b, 0});
  const engine::Color32 ring = Stored(WoundRingColor(injuredColor));
  const engine::Color32 scorch = Stored(burningWoodColor);
  const engine::Color32 frost = Stored(iceBlueColor);
  const int w = _tex->width(), h = _tex->height();
  // The scan starts at the integer part (towards zero) of the square's corner; pixels outside
  // the texture are never touched, so the scan is cut to it.
  const double iEnd = std::min<double>(px + size, w - 1), jEnd = std::min<double>(py + size, h - 1);
  const int i0 = static_cast<int>(std::clamp<double>(std::trunc(px - size), 0, w));
  const int j0 = static_cast<int>(std::clamp<double>(std::trunc(py - size), 0, h));
  bool changed = false;
  for (int i = i0; i <= iEnd; ++i) {
    for (int j = j0; j <= jEnd; ++j) {
      const engine::Color32 c = _tex->GetPixel32(i, j);
      if (c == blood || c == hole || c == scorch || c == frost) continue;
      const float d = std::max(std::fabs(px - static_cast<float>(i)), std::fabs(py - static_cast<float>(j)));
      engine::Color32 next;
      if (d < kHoleRadius)
        next = hole;
      else if (d < kRingRadius)
        next = ring;
      else
        continue;
      if (next == c) continue;
      _tex->SetPixel32(i, j, next);
      Soil(i, j);
      changed = true;
    }
  }
  if (changed) _tex->Apply();
}

void Pixel2DCaculate::InputFireEffect() {
  if (!_tex) return;
  const engine::Color32 scorch = Stored(burningWoodColor);
  const int w = _tex->width(), h = _tex->height();
  bool changed = false;
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      if (engine::Random::Range(0, 2) != 0) continue;
      if (_tex->GetPixel32(i, j) == scorch) continue;
      _tex->SetPixel32(i, j, scorch);
      Soil(i, j);
      changed = true;
    }
  }
  if (changed) _tex->Apply();
}

void Pixel2DCaculate::InputIceEffect() {
  if (!spr && !SetUp()) return;
  if (engine::SpriteRenderer* r = spr.Get()) r->color = iceBlueColor;
}

}  // namespace game
