/*
 * Turns rectangles, sprites, lines and triangles into shared vertex and index arrays, cut into
 * batches that share a texture, blend mode and clip. Each drawing path first tells BatchFor how
 * many indices it will add, then appends its vertices and exactly that many indices. The order
 * matters because a new batch records the present end of the index array as its start. Blend mode
 * and the clip stack are read when a batch is made, so changing them leaves earlier batches alone.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/sprite.h"

namespace engine {

namespace {

// Rects that do not overlap give a zero size, never a negative one: spans 0..10 and 20..30 give x
// 20 and width 0.
RectInt Intersect(RectInt a, RectInt b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

// Borders run left, bottom, right, top. Returns how many cells were written to the front of out;
// entries past that count are left untouched, and a sprite without a texture gives 0.
int SliceSprite(const Sprite& sprite, Rect rect, float borderScale, std::array<SpriteSlice, 9>& out) {
  const Texture2D* tex = sprite.texture().get();
  if (!tex) return 0;
  const auto& b = sprite.border();
  Rect sr = sprite.rect();
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // Borders on screen, shrunk together when the rect is smaller than both borders.
  float l = b[0] * borderScale, bo = b[1] * borderScale, r = b[2] * borderScale, t = b[3] * borderScale;
  // Two 30 wide borders in a rect 40 wide become 20 each, which leaves the middle column no width.
  // The second test avoids dividing by zero when there are no borders and the width is negative.
  if (l + r > rect.width && l + r > 0) {
    float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (bo + t > rect.height && bo + t > 0) {
    float k = rect.height / (bo + t);
    bo *= k;
    t *= k;
  }
  float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
  float ys[4] = {rect.y, rect.y + bo, rect.y + rect.height - t, rect.y + rect.height};
  // Texture cuts use the unscaled borders, so a corner shrunk on screen still shows its whole
  // piece of the texture.
  float us[4] = {sr.x / tw, (sr.x + b[0]) / tw, (sr.x + sr.width - b[2]) / tw, (sr.x + sr.width) / tw};
  float vs[4] = {sr.y / th, (sr.y + b[1]) / th, (sr.y + sr.height - b[3]) / th, (sr.y + sr.height) / th};
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Columns and rows without size are left out, so the cells are packed and their index says
      // nothing about their place in the grid.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      out[static_cast<std::size_t>(n++)] = {{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                                            {us[i], vs[j], us[i + 1], vs[j + 1]}};
    }
  return n;
}

// Also drops clips that were never popped and resets the blend mode, so nothing carries over into
// the next filling of the list.
void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clips_.clear();
  blend_ = BlendMode::Alpha;
}

DrawBatch& DrawList::NewBatch(const Texture2D* texture, std::size_t indexCount) {
  const bool clipped = !clips_.empty();
  DrawBatch b;
  b.texture = texture;
  b.blend = blend_;
  b.clipped = clipped;
  // The separate flag is needed because a pushed clip may itself be empty, which is not the same
  // as having no clip.
  b.clip = clipped ? clips_.back() : RectInt{};
  b.firstIndex = static_cast<std::uint32_t>(indices_.size());
  b.indexCount = static_cast<std::uint32_t>(indexCount);
  batches_.push_back(b);
  return batches_.back();
}

// Only the vertices are added here. The batch already counts indexCount indices, so the caller
// must append exactly that many before anything else is drawn.
std::uint32_t DrawList::Reserve(const Texture2D* texture, std::size_t vertexCount, std::size_t indexCount) {
  BatchFor(texture, indexCount);
  auto first = static_cast<std::uint32_t>(vertices_.size());
  std::fill_n(vertices_.Grow(vertexCount), vertexCount, Vertex{});
  return first;
}

void DrawList::AppendQuadIndices(std::uint32_t v) { AppendQuadIndices(v, v + 1, v + 2, v + 3); }

// Splits the quad into triangles a b c and a c d, so the corners must go round the outline, not
// row by row. The six indices must already be announced to BatchFor.
void DrawList::AppendQuadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::uint32_t* k = indices_.Grow(6);
  k[0] = a;
  k[1] = b;
  k[2] = c;
  k[3] = a;
  k[4] = c;
  k[5] = d;
}

// The sprites' and particles' path, taken hundreds of times a frame: the quad is written once,
// in place.
void DrawList::PushQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                        const Color32* colors, std::size_t colorStep) {
  BatchFor(texture, 6);
  const auto v = static_cast<std::uint32_t>(vertices_.size());
  Vertex* q = vertices_.Grow(4);
  // A step of 1 takes four colours in turn; a step of 0 reads the first one four times, so a
  // caller can pass the address of a single colour.
  for (std::size_t i = 0; i < 4; ++i) q[i] = {corners[i], colors[i * colorStep], uvs[i]};
  AppendQuadIndices(v);
}

void DrawList::DrawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                        const std::array<Color32, 4>& colors) {
  PushQuad(texture, corners, uvs, colors.data(), 1);
}

void DrawList::DrawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                        Color32 color) {
  PushQuad(texture, corners, uvs, &color, 0);
}

void DrawList::DrawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                        Color color) {
  const Color32 c = Color32::From(color);
  PushQuad(texture, corners, uvs, &c, 0);
}

void DrawList::DrawQuad(const Texture2D* texture, const std::array<Vertex, 4>& quad) {
  BatchFor(texture, 6);
  const auto v = static_cast<std::uint32_t>(vertices_.size());
  std::memcpy(static_cast<void*>(vertices_.Grow(4)), quad.data(), sizeof quad);  // a fixed size: a few moves
  AppendQuadIndices(v);
}

// The pivot is a fraction of the rect, with 0.5, 0.5 at its centre, and uv holds the left, low,
// right and high texture edges.
void DrawList::DrawTexture(const Texture2D* texture, Rect rect, Color color, std::array<float, 4> uv,
                           float rotationDegrees, Vec2 pivot) {
  std::array<Vec2, 4> corners{Vec2{rect.x, rect.y}, Vec2{rect.x + rect.width, rect.y},
                              Vec2{rect.x + rect.width, rect.y + rect.height}, Vec2{rect.x, rect.y + rect.height}};
  if (rotationDegrees != 0) {
    Vec2 p{rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
    float c = std::cos(rotationDegrees * kDeg2Rad), s = std::sin(rotationDegrees * kDeg2Rad);
    for (Vec2& k : corners) {
      Vec2 d = k - p;
      // Turns from +x towards +y: in a 10 by 10 rect at the origin with a centred pivot, 90
      // degrees takes corner (0, 0) to (10, 0).
      k = {p.x + d.x * c - d.y * s, p.y + d.x * s + d.y * c};
    }
  }
  std::array<Vec2, 4> uvs{Vec2{uv[0], uv[1]}, Vec2{uv[2], uv[1]}, Vec2{uv[2], uv[3]}, Vec2{uv[0], uv[3]}};
  DrawQuad(texture, corners, uvs, color);
}

void DrawList::DrawSprite(const Sprite& sprite, Rect rect, Color color, float rotationDegrees, Vec2 pivot) {
  DrawTexture(sprite.texture().get(), rect, color, sprite.uv(), rotationDegrees, pivot);
}

void DrawList::DrawSpriteSliced(const Sprite& sprite, Rect rect, Color color, float borderScale) {
  const auto& b = sprite.border();
  if (b[0] <= 0 && b[1] <= 0 && b[2] <= 0 && b[3] <= 0) return DrawSprite(sprite, rect, color);
  std::array<SpriteSlice, 9> cells;
  // Only the first n cells are filled in, so the loop must not run over all nine.
  int n = SliceSprite(sprite, rect, borderScale, cells);
  for (int k = 0; k < n; ++k) DrawTexture(sprite.texture().get(), cells[k].rect, color, cells[k].uv);
}

void DrawList::FillRect(Rect rect, Color color, float rotationDegrees, Vec2 pivot) {
  DrawTexture(nullptr, rect, color, {0, 0, 1, 1}, rotationDegrees, pivot);
}

void DrawList::StrokeRect(Rect r, Color color, float t) {
  // Capped at half the shorter side so that opposite strips meet but do not overlap.
  t = std::min({t, r.width * 0.5f, r.height * 0.5f});
  if (t <= 0) return;
  FillRect({r.x, r.y, r.width, t}, color);
  FillRect({r.x, r.y + r.height - t, r.width, t}, color);
  // The sides stop short of the top and bottom strips, so a translucent colour is not blended
  // twice in the corners. A 100 by 50 rect with thickness 2 gets sides 46 high.
  FillRect({r.x, r.y + t, t, r.height - 2 * t}, color);
  FillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, color);
}

void DrawList::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = b - a;
  float len = d.Magnitude();
  // A line this short has no usable direction, and the division below would blow up.
  if (len < 1e-6f || width <= 0) return;
  // The perpendicular is as long as the line, so this scales it to half the width: from (0, 0) to
  // (10, 0) at width 4 it is (0, 2).
  Vec2 n = Vec2{-d.y, d.x} * (0.5f * width / len);
  DrawQuad(nullptr, {a - n, b - n, b + n, a + n}, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, color);
}

void DrawList::DrawQuads(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount) {
  // An incomplete last quad is dropped: 10 vertices draw as 8, with 12 indices.
  vertexCount -= vertexCount % 4;
  if (!vertices || vertexCount == 0) return;
  BatchFor(texture, vertexCount / 4 * 6);
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.Append(vertices, vertexCount);
  std::uint32_t* k = indices_.Grow(vertexCount / 4 * 6);
  for (std::uint32_t v = first, end = first + static_cast<std::uint32_t>(vertexCount); v < end; v += 4, k += 6) {
    k[0] = v;
    k[1] = v + 1;
    k[2] = v + 2;
    k[3] = v;
    k[4] = v + 2;
    k[5] = v + 3;
  }
}

void DrawList::DrawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                             const std::uint32_t* idx, std::size_t indexCount) {
  if (!vertices || !idx || vertexCount == 0 || indexCount < 3) return;
  // Leftover indices that make no whole triangle are dropped; the check above ensures at least one
  // triangle remains.
  indexCount -= indexCount % 3;
  BatchFor(texture, indexCount);
  const auto v = static_cast<std::uint32_t>(vertices_.size());
  vertices_.Append(vertices, vertexCount);
  std::uint32_t* out = indices_.Grow(indexCount);
  for (std::size_t i = 0; i < indexCount; ++i) {
    // An index past the given vertices would read another item's vertices: clamp it.
    std::uint32_t k = idx[i] < vertexCount ? idx[i] : static_cast<std::uint32_t>(vertexCount - 1);
    // The caller's indices count from its own first vertex, so they are shifted to where those
    // vertices landed.
    out[i] = v + k;
  }
}

void DrawList::PushClipRect(RectInt rect) {
  if (rect.width < 0) rect.width = 0;
  if (rect.height < 0) rect.height = 0;
  // Each entry is already cut by the ones below it, so a nested clip can only shrink the area and
  // NewBatch needs to read just the top one.
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void DrawList::PopClipRect() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
