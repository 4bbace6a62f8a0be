#pragma once
// Damage drawn on a body part's own pixels. The painter keeps a clean copy of the part's
// sprite pixels and working pixels that the part shows: wounds punch transparent holes
// ringed with a pale blood colour, fire scorches random pixels brown, frost tints the sprite
// ice blue.
//
// The working pixels are a room of their own on a page of the shared wound atlas, so every
// part of every figure draws from a few large textures and a yard full of figures draws in a
// few batches. Both copies are made once, at the part's first life. Every edit changes the
// part's room in place and uploads only the rectangle it changed; a new life copies the clean
// pixels back over what was painted since the last one, so reuse from the pool allocates
// nothing and re-sends only the painted area. The room goes back to the atlas when the part
// is destroyed.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "engine/serialize_fwd.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Pixel2DCaculate : public engine::Behaviour {
 public:
  engine::Color burningWoodColor{0.4f, 0.2f, 0.1f, 1};
  engine::Color iceBlueColor{173.0f / 255.0f, 1, 1, 1};
  // Replaced by the part's own sprite's value at the first initialisation.
  float pixelPerUnit = 16;

  Pixel2DCaculate() { SetTicks(0); }
  static void Reflect(engine::Fields<Pixel2DCaculate>& f);
  const char* TypeName() const override { return "Pixel2DCaculate"; }

  // A new life: the clean pixels again, shown untinted (which also clears the frost tint).
  void InitializedPixel();
  // A wound centred on the world point `center`: a hole of Chebyshev radius 2 pixels in
  // `injuredColor` with alpha 0, ringed out to 4 pixels by the pale wound colour. `size` only
  // bounds the scanned square, so 0 leaves at most one hole pixel. Pixels already painted
  // (blood, hole, scorch, frost colour) are left alone, so the same wound twice changes nothing.
  void InputDamage(int size, engine::Vec3 center, engine::Color injuredColor);
  // Every fleck of the sprite, transparent ones included, turns scorch brown with even chance.
  // A fleck is a sixteenth of a unit square (one pixel of a 16-a-unit sprite, 4 x 4 of a
  // 64-a-unit one), so a burn looks the same at any resolution and draws as many random
  // numbers.
  void InputFireEffect();
  // The side of a scorch fleck in pixels.
  int ScorchFleck() const;
  // Tints the whole sprite ice blue; pixels stay as they are.
  void InputIceEffect();

  // --- texture helpers ---
  // A new texture of the sprite's rectangle with its pixels; none without a sprite.
  static engine::TexturePtr SpriteToTexture2D(const engine::SpritePtr& sprite);
  // A new texture with the same pixels; none for none.
  static engine::TexturePtr DuplicateTexture(const engine::TexturePtr& origin);
  // A sprite over the whole texture, centred pivot, `pixelPerUnit` pixels a unit.
  engine::SpritePtr TextureToSprite2D(const engine::TexturePtr& texture) const;

  engine::Ref<engine::SpriteRenderer> spr;  // the part's renderer, taken at the first initialisation
  engine::TexturePtr tex;                   // clean pixels, never painted
  engine::TexturePtr _tex;                  // the atlas page holding what the part shows

  // The part's working pixels on `_tex` (bottom-left origin); empty before the first life.
  engine::RectInt workingRect() const { return room_.rect(); }
  // A working pixel, (0, 0) at the sprite's bottom-left corner; clear outside the sprite.
  engine::Color32 WorkingPixel(int x, int y) const;
  // Every working pixel, bottom row first (index = y * width + x).
  std::vector<engine::Color32> WorkingPixels() const;

  // Where every part's working pixels live.
  static engine::TextureAtlas& WoundAtlas();

  // The pale ring colour of a wound in `injuredColor`.
  static engine::Color WoundRingColor(engine::Color injuredColor);

 private:
  bool SetUp();
  void ShowWorking();

  // Writes working pixel (x, y), sprite coordinates, and marks it painted.
  void Paint(int x, int y, engine::Color32 c);

  engine::AtlasRegion room_;  // on _tex
  engine::SpritePtr sprite_;  // over the room, made once
  engine::RectInt soiled_{};  // painted since the last clean copy
  bool initializeForTheFirstFime = false;
  bool warnedNoSprite_ = false;
};

}  // namespace game
