#pragma once
// Damage drawn on a body part's own pixels. The painter keeps a clean copy of the part's
// sprite pixels and a working texture that the part shows: wounds punch transparent holes
// ringed with a pale blood colour, fire scorches random pixels brown, frost tints the sprite
// ice blue.
//
// Both textures are made once, at the part's first life. Every edit changes the working
// texture in place and uploads only the rectangle it changed; a new life copies the clean
// pixels back over what was painted since the last one, so reuse from the pool allocates
// nothing and re-sends only the painted area.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/serialize.h"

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
  // Every pixel, transparent ones included, turns scorch brown with even chance.
  void InputFireEffect();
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
  engine::TexturePtr _tex;                  // what the part shows

  // The pale ring colour of a wound in `injuredColor`.
  static engine::Color WoundRingColor(engine::Color injuredColor);

 private:
  bool SetUp();
  // Marks the working texture's pixel (x, y) as painted since the last clean copy.
  void Soil(int x, int y);
  void ShowWorking();

  engine::SpritePtr sprite_;  // over _tex, made once
  engine::RectInt soiled_{};  // painted since the last clean copy
  bool initializeForTheFirstFime = false;
  bool warnedNoSprite_ = false;
};

}  // namespace game
