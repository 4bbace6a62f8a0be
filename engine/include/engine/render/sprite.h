#pragma once
// Sprites: a rectangle of a texture with a pivot and a scale in pixels per world unit. A sprite
// drawn by a sprite renderer at scale 1 is rect.width / pixelsPerUnit world units wide, with
// the pivot at the object's position. Sprites are immutable and shared (SpritePtr); a changed
// look is a new sprite (cheap: it only points at the texture).
#include <array>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// Local-space box: centre and half-extents, in world units at scale 1.
struct Bounds {
  Vec3 center{};
  Vec3 extents{};
  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
};

class Sprite {
 public:
  // `rect` in texture pixels (bottom-left origin), `pivot` as fractions of the rect from its
  // bottom-left corner. The rect is clipped to the texture; a non-positive pixelsPerUnit
  // becomes 100 (with a warning). Null when `texture` is null.
  static SpritePtr Create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                          std::array<float, 4> border = {0, 0, 0, 0});
  // A sprite over the whole texture.
  static SpritePtr Create(TexturePtr texture, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});

  const TexturePtr& texture() const { return texture_; }
  Rect rect() const { return rect_; }          // pixels
  Rect textureRect() const { return rect_; }   // same as rect(): sprites are never trimmed
  Vec2 pivot() const { return pivotPixels_; }  // pixels from the rect's bottom-left corner
  Vec2 normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }
  // Nine-slice borders in pixels: left, bottom, right, top (interface images).
  const std::array<float, 4>& border() const { return border_; }
  Bounds bounds() const;  // local bounds at scale 1

  // What the sprite was made from (a manifest name, a file, or a description); the data
  // loader writes it back.
  const std::string& source() const { return source_; }
  void SetSource(std::string s) { source_ = std::move(s); }

  // Texture coordinates of the rect, 0..1 with v up: {u0, v0, u1, v1}.
  const std::array<float, 4>& uv() const { return uv_; }
  // The rect's edges in the sprite's own space at scale 1, around the pivot, in world units:
  // {left, right, bottom, top}. Kept, as the uv are: drawing reads both every frame.
  const std::array<float, 4>& edges() const { return edges_; }

 private:
  Sprite() = default;
  TexturePtr texture_;
  Rect rect_{};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 pivotPixels_{};
  float ppu_ = 100;
  std::array<float, 4> border_{0, 0, 0, 0};
  std::array<float, 4> uv_{0, 0, 1, 1};
  std::array<float, 4> edges_{};
  std::string source_;
};

// The sprites of the assets folder, by name. Names are those of the "sprites" table of
// <assets>/sprites/manifest.json ("ui/button", "figures/character/head"); a name ending in
// ".png" is a file under the assets folder shown whole with a centred pivot at 16 pixels per
// unit. Loaded sprites are shared while alive.
class SpriteAssets {
 public:
  // Null (with the cause in `error`) when the name is unknown or the image does not load.
  static SpritePtr Load(const std::string& name, std::string& error);
  static SpritePtr Load(const std::string& name);  // logs the error instead
  // True when the manifest lists `name`.
  static bool Known(const std::string& name);
  // Forgets the manifest and the cached sprites (tests that switch assets folders).
  static void Reset();
  // The manifest's default pixels per unit (16 when there is no manifest).
  static float DefaultPixelsPerUnit();
};

}  // namespace engine
