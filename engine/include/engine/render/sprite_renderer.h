#pragma once
// Draws a sprite at its object's transform: position at the sprite's pivot, rotation, scale,
// and the mirror (a mirrored object shows the sprite flipped left to right). The colour tints
// the sprite (multiplies its pixels).
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/serialize_fwd.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  static void Reflect(Fields<SpriteRenderer>& f);
  const char* TypeName() const override { return "SpriteRenderer"; }

  // World box of the sprite under the object's transform (rotation and scale included).
  Bounds bounds() const override;
  // The sprite's own local bounds (its size at scale 1 around the pivot); zero without one.
  Bounds localBounds() const;
  const Texture2D* batchTexture() const override { return sprite ? sprite->texture().get() : nullptr; }
  void Draw(DrawList& list, const Transform::Affine& worldToScreen) override;

 private:
  // The quad last drawn and what it was worked out from.
  struct ScreenQuad {
    bool valid = false;
    bool flipX = false, flipY = false;
    std::uint32_t version = 0;  // the transform's
    SpritePtr sprite;
    Color color;
    Transform::Affine toScreen;
    std::array<Vertex, 4> vertices;  // as the draw list takes them
    Vec2 lo, hi;                     // the corners' box
  };
  ScreenQuad quad_;
};

}  // namespace engine
