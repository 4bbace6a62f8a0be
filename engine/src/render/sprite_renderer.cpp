#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_fields.h"

namespace engine {

void SpriteRenderer::Reflect(Fields<SpriteRenderer>& f) {
  f("sprite", &SpriteRenderer::sprite);
  f("color", &SpriteRenderer::color);
  f("sortingOrder", &SpriteRenderer::sortingOrder);
  f("sortingLayer", &SpriteRenderer::sortingLayer);
  f("flipX", &SpriteRenderer::flipX);
  f("flipY", &SpriteRenderer::flipY);
}

Bounds SpriteRenderer::localBounds() const { return sprite ? sprite->bounds() : Bounds{}; }

namespace {
// The sprite's corners in the object's space: bottom-left, bottom-right, top-right, top-left.
std::array<Vec3, 4> LocalCorners(const Sprite& s, bool flipX, bool flipY) {
  Rect r = s.rect();
  Vec2 p = s.pivot();
  float k = 1.0f / s.pixelsPerUnit();
  float x0 = -p.x * k, x1 = (r.width - p.x) * k, y0 = -p.y * k, y1 = (r.height - p.y) * k;
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  return {Vec3{x0, y0, 0}, Vec3{x1, y0, 0}, Vec3{x1, y1, 0}, Vec3{x0, y1, 0}};
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), {}};
  Transform::Affine m = transform().LocalToWorld();
  auto c = LocalCorners(*sprite, flipX, flipY);
  Vec3 lo = m.Apply(c[0]), hi = lo;
  for (const Vec3& k : c) {
    Vec3 w = m.Apply(k);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), w.z};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), w.z};
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void SpriteRenderer::Draw(DrawList& list, const Transform::Affine& worldToScreen) {
  if (!sprite || !sprite->texture() || color.a <= 0) return;
  Transform::Affine m = worldToScreen * transform().LocalToWorld();
  auto c = LocalCorners(*sprite, flipX, flipY);
  std::array<Vec2, 4> p;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < 4; ++i) {
    Vec3 s = m.Apply(c[static_cast<std::size_t>(i)]);
    p[static_cast<std::size_t>(i)] = {s.x, s.y};
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  if (!list.Visible(lo, hi)) return;
  auto uv = sprite->uv();
  list.DrawQuad(sprite->texture().get(), p,
                {Vec2{uv[0], uv[1]}, Vec2{uv[2], uv[1]}, Vec2{uv[2], uv[3]}, Vec2{uv[0], uv[3]}}, color);
}

}  // namespace engine
