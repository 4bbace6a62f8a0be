#pragma once
// A frame's drawing, as a list of textured triangles in screen pixels. Coordinates have the
// origin at the bottom-left corner of the screen and y up, as touches and the camera's
// screen points do. The world pass fills one list from the renderers; the interface and any
// other overlay layer add theirs afterwards (RenderSystem::AddLayer), so they draw on top.
//
// Texture coordinates are 0..1 with v up (0 is the texture's bottom row). A null texture
// draws flat colour. Consecutive items with the same texture, blend and clip rectangle are
// merged into one device call.
//
// Items hold plain texture pointers: a texture drawn into a list must stay alive until the frame
// has been drawn (the end of RenderSystem::Render, which builds and draws the lists).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_buffer.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite;

// One cell of a nine-sliced sprite: where it goes and the part of the texture it shows.
struct SpriteSlice {
  Rect rect;
  std::array<float, 4> uv;  // {u0, v0, u1, v1}
};

// Cuts `rect` into the cells of `sprite` drawn nine-sliced: the borders keep their size times
// `borderScale` (the two of an axis shrunk together where the rect is smaller than both), the
// middle stretches. Empty cells are left out; returns how many were written (none when the
// sprite has no texture). For drawing through a transform of one's own; DrawSpriteSliced
// draws them straight.
int SliceSprite(const Sprite& sprite, Rect rect, float borderScale, std::array<SpriteSlice, 9>& out);

enum class BlendMode : std::uint8_t {
  Alpha,     // ordinary transparency
  Additive,  // light: flames, sparks, flashes
};

struct Vertex {
  Vec2 position;  // screen pixels, bottom-left origin
  Color32 color;  // multiplies the texture
  Vec2 uv;        // 0..1, v up
};

// One run of triangles that share a texture, blend mode and clip rectangle.
struct DrawBatch {
  const Texture2D* texture = nullptr;  // null: flat colour
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;  // inside a clip rectangle (an empty one hides the batch)
  RectInt clip{};        // screen pixels, bottom-left origin
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class DrawList {
 public:
  void Clear();

  // A textured rectangle: `rect` in screen pixels, `uv` as {u0, v0, u1, v1}, rotated by
  // `rotationDegrees` (anticlockwise) about `pivot` (fractions of the rect). A null texture
  // fills the rectangle with `color`.
  void DrawTexture(const Texture2D* texture, Rect rect, Color color = Color::White(),
                   std::array<float, 4> uv = {0, 0, 1, 1}, float rotationDegrees = 0, Vec2 pivot = {0.5f, 0.5f});
  // A sprite's region stretched over `rect`.
  void DrawSprite(const Sprite& sprite, Rect rect, Color color = Color::White(), float rotationDegrees = 0,
                  Vec2 pivot = {0.5f, 0.5f});
  // A sprite drawn as nine slices: its borders keep their size (times `borderScale`), the
  // middle stretches. Falls back to DrawSprite when the sprite has no borders.
  void DrawSpriteSliced(const Sprite& sprite, Rect rect, Color color = Color::White(), float borderScale = 1.0f);
  void FillRect(Rect rect, Color color, float rotationDegrees = 0, Vec2 pivot = {0.5f, 0.5f});
  // A rectangle's outline of `thickness` pixels, inside the rectangle.
  void StrokeRect(Rect rect, Color color, float thickness = 1.0f);
  // A segment of `width` pixels with square ends.
  void DrawLine(Vec2 a, Vec2 b, float width, Color color);
  // Any four corners (counter-clockwise or clockwise), with their texture coordinates.
  void DrawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                Color color);
  void DrawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                const std::array<Color32, 4>& colors);
  void DrawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                Color32 color);
  // One quad made ready before (a sprite that did not change since the last frame).
  void DrawQuad(const Texture2D* texture, const std::array<Vertex, 4>& quad);
  // Whole quads: every four of `vertices` (corners in order) make one.
  void DrawQuads(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount);
  // Raw triangles: `indices` index into `vertices`.
  void DrawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                     const std::uint32_t* indices, std::size_t indexCount);

  // Clipping for everything drawn until the matching Pop (nested clips intersect).
  void PushClipRect(RectInt rect);
  void PopClipRect();
  // Blend mode for what follows (Alpha at the start of each list).
  void SetBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode blendMode() const { return blend_; }

  const DrawBuffer<Vertex>& vertices() const { return vertices_; }
  const DrawBuffer<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  std::size_t quadCount() const { return indices_.size() / 6; }

  // The screen area, for renderers that skip what lies wholly outside it. Empty (the
  // default): nothing is skipped.
  void SetViewport(Rect r) { viewport_ = r; }
  Rect viewport() const { return viewport_; }
  bool Visible(Vec2 min, Vec2 max) const {
    return viewport_.width <= 0 || (max.x >= viewport_.x && min.x <= viewport_.x + viewport_.width &&
                                    max.y >= viewport_.y && min.y <= viewport_.y + viewport_.height);
  }

  // Keeps the last batch open for a texture (internal to the renderers, which append
  // vertices directly): returns the index of the first new vertex.
  std::uint32_t Reserve(const Texture2D* texture, std::size_t vertexCount, std::size_t indexCount);
  Vertex* VertexAt(std::uint32_t index) { return &vertices_[index]; }
  void AppendQuadIndices(std::uint32_t firstVertex);
  void AppendQuadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

 private:
  // The open batch when it matches (most items of a frame), else a new one.
  DrawBatch& BatchFor(const Texture2D* texture, std::size_t indexCount) {
    if (!batches_.empty()) {
      DrawBatch& last = batches_.back();
      const bool clipped = !clips_.empty();
      if (last.texture == texture && last.blend == blend_ && last.clipped == clipped &&
          (!clipped || last.clip == clips_.back())) {
        last.indexCount += static_cast<std::uint32_t>(indexCount);
        return last;
      }
    }
    return NewBatch(texture, indexCount);
  }
  DrawBatch& NewBatch(const Texture2D* texture, std::size_t indexCount);
  // Corner i gets colors[i * colorStep] (a step of 0: one colour for all four).
  void PushQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                const Color32* colors, std::size_t colorStep);
  DrawBuffer<Vertex> vertices_;
  DrawBuffer<std::uint32_t> indices_;
  std::vector<DrawBatch> batches_;
  std::vector<RectInt> clips_;
  BlendMode blend_ = BlendMode::Alpha;
  Rect viewport_{};
};

}  // namespace engine
