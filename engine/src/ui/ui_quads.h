#pragma once
// Drawing rectangles of an element's own space (canvas units) through its transform.
#include <algorithm>
#include <array>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/transform.h"

namespace engine::ui_detail {

// `local` in the element's space; `uv` as {u0, v0, u1, v1}.
inline void EmitQuad(DrawList& list, const Texture2D* tex, const Transform::Affine& m, Rect local,
                     std::array<float, 4> uv, Color color) {
  if (!(local.width > 0) || !(local.height > 0)) return;
  std::array<Vec2, 4> corners = {Vec2(m.Apply(Vec3{local.x, local.y, 0})),
                                 Vec2(m.Apply(Vec3{local.x + local.width, local.y, 0})),
                                 Vec2(m.Apply(Vec3{local.x + local.width, local.y + local.height, 0})),
                                 Vec2(m.Apply(Vec3{local.x, local.y + local.height, 0}))};
  std::array<Vec2, 4> uvs = {Vec2{uv[0], uv[1]}, Vec2{uv[2], uv[1]}, Vec2{uv[2], uv[3]}, Vec2{uv[0], uv[3]}};
  list.DrawQuad(tex, corners, uvs, color);
}

// Whether `local` (the element's space) lies wholly outside `screen` once through `m`.
inline bool OffScreen(const Transform::Affine& m, Rect local, const Rect& screen) {
  Vec3 c[4] = {m.Apply(Vec3{local.x, local.y, 0}), m.Apply(Vec3{local.x + local.width, local.y, 0}),
               m.Apply(Vec3{local.x + local.width, local.y + local.height, 0}),
               m.Apply(Vec3{local.x, local.y + local.height, 0})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return x1 < screen.x || x0 > screen.x + screen.width || y1 < screen.y || y0 > screen.y + screen.height;
}

}  // namespace engine::ui_detail
