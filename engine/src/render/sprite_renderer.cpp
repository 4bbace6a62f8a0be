/*
 * Places a sprite in the world as a four-cornered quad, for its bounds and for drawing. Both start
 * from LocalCorners, which applies the flips to the sprite's edges, and then map the corners
 * through an affine transform. Draw keeps the finished quad in quad_ together with the inputs it
 * was made from, and rebuilds it only when one of them differs.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_fields.h"
#include "engine/serialize.h"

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
  auto [x0, x1, y0, y1] = s.edges();
  // Flipping mirrors about the pivot, not the middle: edges -1 and 3 become 1 and -3. The first
  // corner is then no longer the leftmost, so users of the corners must take minimum and maximum.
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

// Exact comparison is intended: the slightest change of the map must rebuild the quad, and a
// needless rebuild costs only time.
bool SameMap(const Transform::Affine& x, const Transform::Affine& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty && x.tz == y.tz;
}
}  // namespace

// Without a sprite this is an empty box at the object's position. Otherwise both ends take z from
// the same corner, so the box has no depth.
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
  const Transform& t = transform();
  ScreenQuad& q = quad_;
  // Most sprites of a frame did not move since the last (things at rest, a still camera):
  // their corners on screen are those worked out then.
  if (!q.valid || q.version != t.version() || q.sprite != sprite || q.flipX != flipX || q.flipY != flipY ||
      !(q.color == color) || !SameMap(q.toScreen, worldToScreen)) {
    const Transform::Affine m = worldToScreen * t.LocalToWorld();
    const auto c = LocalCorners(*sprite, flipX, flipY);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (std::size_t i = 0; i < 4; ++i) {
      const Vec3 s = m.Apply(c[i]);
      q.vertices[i].position = {s.x, s.y};
      lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
      hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    q.lo = lo;
    q.hi = hi;
    // UVs depend on the sprite alone. A flip moves the positions and leaves the UVs in corner
    // order, which is what mirrors the picture.
    if (!q.valid || q.sprite != sprite) {
      const auto& uv = sprite->uv();
      q.vertices[0].uv = {uv[0], uv[1]};
      q.vertices[1].uv = {uv[2], uv[1]};
      q.vertices[2].uv = {uv[2], uv[3]};
      q.vertices[3].uv = {uv[0], uv[3]};
      q.sprite = sprite;  // held, so its address cannot come back as another's
    }
    if (!q.valid || !(q.color == color)) {
      const Color32 tint = Color32::From(color);
      for (Vertex& v : q.vertices) v.color = tint;
      q.color = color;
    }
    // Set only after the two blocks above, which test it to fill in UVs and tint the first time.
    q.valid = true;
    q.version = t.version();
    q.flipX = flipX;
    q.flipY = flipY;
    q.toScreen = worldToScreen;
  }
  // Tested after the quad is brought up to date, so a resting sprite off screen also reuses its
  // corners and limits next frame.
  if (!list.Visible(q.lo, q.hi)) return;
  list.DrawQuad(sprite->texture().get(), q.vertices);
}

}  // namespace engine
