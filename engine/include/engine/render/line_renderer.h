#pragma once
// A polyline of two or more points with a width and colour that run from the first point to
// the last. Points are world positions (useWorldSpace) or local to the object. With a sprite
// the line is textured: stretched once along its length, or repeated every
// (sprite width / pixelsPerUnit x width / sprite height) world units in Tile mode (ropes).
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/serialize_fwd.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point to the first
  SpritePtr sprite;   // none: flat colour
  LineTextureMode textureMode = LineTextureMode::Stretch;

  static void Reflect(Fields<LineRenderer>& f);
  const char* TypeName() const override { return "LineRenderer"; }

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with copies of the last point (or the origin), or shrinks.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (with a warning).
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points) { positions = points; }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
  }

  Bounds bounds() const override;
  const Texture2D* batchTexture() const override { return sprite ? sprite->texture().get() : nullptr; }
  void Draw(DrawList& list, const Transform::Affine& worldToScreen) override;

 private:
  // Room the drawing reuses from frame to frame (a rope is drawn every frame).
  std::vector<Vec2> points_;
  std::vector<float> along_;
};

}  // namespace engine
