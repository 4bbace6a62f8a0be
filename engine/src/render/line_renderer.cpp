/*
 * Draws a chain of points as a band whose width and colour run from start to end by distance along
 * the line. Draw maps the points to the screen, drops repeats, closes the loop if asked, culls,
 * and measures the length so far at each point. It then lays either separate textured tiles or one
 * joined strip. The members points_ and along_ are scratch space refilled by Draw, so they hold no
 * lasting state.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_fields.h"
#include "engine/serialize.h"

namespace engine {

void LineRenderer::Reflect(Fields<LineRenderer>& f) {
  f("positions", &LineRenderer::positions);
  f("startWidth", &LineRenderer::startWidth);
  f("endWidth", &LineRenderer::endWidth);
  f("startColor", &LineRenderer::startColor);
  f("endColor", &LineRenderer::endColor);
  f("useWorldSpace", &LineRenderer::useWorldSpace);
  f("loop", &LineRenderer::loop);
  f("sprite", &LineRenderer::sprite);
  f("textureMode", &LineRenderer::textureMode);
  f("sortingOrder", &LineRenderer::sortingOrder);
  f("sortingLayer", &LineRenderer::sortingLayer);
}

// New points repeat the last one, so growing A, B to four gives A, B, B, B and draws the same
// until they are set. A negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
  count = std::max(count, 0);
  Vec3 fill = positions.empty() ? Vec3{} : positions.back();
  positions.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside 0.." +
                 std::to_string(positionCount() - 1) + " on '" + name() + "'");
    return;
  }
  positions[static_cast<std::size_t>(index)] = p;
}

// A bad index quietly gives a zero vector here, while SetPosition logs a warning.
Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return {transform().position(), {}};
  Transform::Affine m = useWorldSpace ? Transform::Affine{} : transform().LocalToWorld();
  // Starts from a real point rather than zero, so the box does not stretch to the origin. The loop
  // then flattens z to 0.
  Vec3 lo = m.Apply(positions[0]), hi = lo;
  for (const Vec3& p : positions) {
    Vec3 w = m.Apply(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), 0};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), 0};
  }
  float pad = std::max(startWidth, endWidth) * 0.5f;
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3{pad, pad, 0}};
}

void LineRenderer::Draw(DrawList& list, const Transform::Affine& worldToScreen) {
  if (positions.size() < 2) return;
  // Local points pass through the object's transform first, then the camera's. The width scale
  // below uses the camera's map alone, so scaling the object moves the points but does not thicken
  // the line.
  Transform::Affine m = useWorldSpace ? worldToScreen : worldToScreen * transform().LocalToWorld();
  // Widths are world units; the screen scale is the map's (uniform) scale.
  float pxPerUnit = std::sqrt(std::fabs(worldToScreen.a * worldToScreen.d - worldToScreen.b * worldToScreen.c));

  std::vector<Vec2>& pts = points_;
  pts.clear();
  pts.reserve(positions.size() + 1);
  for (const Vec3& p : positions) {
    Vec3 s = m.Apply(p);
    // Points that fall together would make a segment without a direction. Each is compared with
    // the last one kept, not with its original neighbour.
    if (pts.empty() || (Vec2{s.x, s.y} - pts.back()).SqrMagnitude() > 1e-8f) pts.push_back({s.x, s.y});
  }
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  if (pts.size() < 2) return;

  Vec2 lo = pts[0], hi = pts[0];
  for (Vec2 p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // The full width, not half: a mitred corner may reach twice the half width from its point.
  float pad = std::max(startWidth, endWidth) * pxPerUnit;
  if (!list.Visible(lo - Vec2{pad, pad}, hi + Vec2{pad, pad})) return;

  std::vector<float>& along = along_;
  along.assign(pts.size(), 0.0f);
  // Points (0, 0), (30, 0), (30, 40) give 0, 30, 70, so the middle one sits at 30/70 of the way,
  // not at half.
  for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
  float total = std::max(along.back(), 1e-6f);
  // Gives half the width in pixels, the distance from the centre line to an edge.
  auto widthAt = [&](float t) { return mathf::LerpUnclamped(startWidth, endWidth, t) * pxPerUnit * 0.5f; };
  auto colorAt = [&](float t) { return Color32::From(Color::Lerp(startColor, endColor, t)); };

  const Texture2D* tex = sprite ? sprite->texture().get() : nullptr;
  std::array<float, 4> uv = sprite ? sprite->uv() : std::array<float, 4>{0, 0, 1, 1};

  if (tex && textureMode == LineTextureMode::Tile) {
    // Each tile is a quad of its own: device texture coordinates do not repeat.
    float tileUnits = sprite->rect().width / std::max(sprite->rect().height, 1.0f);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      Vec2 a = pts[i], b = pts[i + 1];
      float segLen = along[i + 1] - along[i];
      if (segLen < 1e-6f) continue;
      Vec2 dir = (b - a) / segLen, nrm{-dir.y, dir.x};
      float d = 0;
      // The small slack keeps rounding from adding a sliver of a tile at the end of a segment.
      while (d < segLen - 1e-4f) {
        float t0 = (along[i] + d) / total;
        float tile = std::max(tileUnits * widthAt(t0) * 2.0f, 1.0f);
        float step = std::min(tile, segLen - d);
        float t1 = (along[i] + d + step) / total;
        Vec2 p0 = a + dir * d, p1 = a + dir * (d + step);
        float w0 = widthAt(t0), w1 = widthAt(t1);
        // The last tile is cut, not squeezed: a 50 pixel segment takes tiles of 20, 20 and 10, the
        // last showing half the sprite.
        float u1 = uv[0] + (uv[2] - uv[0]) * (step / tile);
        Color32 c0 = colorAt(t0), c1 = colorAt(t1);
        list.DrawQuad(tex, {p0 - nrm * w0, p1 - nrm * w1, p1 + nrm * w1, p0 + nrm * w0},
                      {Vec2{uv[0], uv[1]}, Vec2{u1, uv[1]}, Vec2{u1, uv[3]}, Vec2{uv[0], uv[3]}}, {c0, c1, c1, c0});
        d += step;
      }
    }
    return;
  }

  // A strip with mitred joins (capped at twice the width so sharp turns do not spike).
  const std::size_t n = pts.size();
  // Each point gets two vertices and each segment six indices; the last loop must append just that
  // many.
  std::uint32_t v = list.Reserve(tex, n * 2, (n - 1) * 6);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 dIn = i > 0 ? (pts[i] - pts[i - 1]).Normalized() : (pts[1] - pts[0]).Normalized();
    Vec2 dOut = i + 1 < n ? (pts[i + 1] - pts[i]).Normalized() : dIn;
    Vec2 nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
    Vec2 miter = (nIn + nOut).Normalized();
    // Where the line doubles back the two normals cancel and leave no direction, so the incoming
    // normal is used.
    if (miter.SqrMagnitude() < 0.5f) miter = nIn;
    float t = along[i] / total;
    float w = widthAt(t);
    // Lengthens the offset so the band keeps its width through a bend: a 90 degree turn has a dot
    // product of 0.71 and gives 1.41. From a 120 degree turn on, the cap of 2 holds.
    float k = std::min(1.0f / std::max(Vec2::Dot(miter, nIn), 0.5f), 2.0f);
    Vec2 off = miter * (w * k);
    float u = uv[0] + (uv[2] - uv[0]) * t;
    Color32 c = colorAt(t);
    *list.VertexAt(v + static_cast<std::uint32_t>(2 * i)) = {pts[i] - off, c, {u, uv[1]}};
    *list.VertexAt(v + static_cast<std::uint32_t>(2 * i + 1)) = {pts[i] + off, c, {u, uv[3]}};
  }
  // Neighbouring segments share the vertex pair at their joint, which leaves no gap between them.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    auto a = v + static_cast<std::uint32_t>(2 * i);
    // bottom-left, bottom-right, top-right, top-left of segment i
    list.AppendQuadIndices(a, a + 2, a + 3, a + 1);
  }
}

}  // namespace engine
