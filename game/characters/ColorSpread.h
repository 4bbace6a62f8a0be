#pragma once
// Floods its object's sprite with one colour, a pixel a frame, breadth first from a start pixel:
// the flood grows as a diamond from that pixel and ignores the colours already there, so a
// w x h sprite is covered in w x h frames. It works on a copy of the sprite's texture and
// shows that copy (centred pivot, the sprite's own pixels a unit, so it keeps its size). It
// starts once, when the object first starts; StartColorSpread floods again from the start.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ColorSpread : public engine::Behaviour {
 public:
  struct Pixel {
    int x = 0, y = 0;  // from the bottom-left corner of the sprite
    static void Reflect(engine::Fields<Pixel>& f);
  };

  Pixel startPixel;
  engine::Color targetColor = engine::Color::White();

  ColorSpread() { SetTicks(0); }
  static void Reflect(engine::Fields<ColorSpread>& f);
  const char* TypeName() const override { return "ColorSpread"; }

  // Stops a running flood and floods again from the start pixel.
  void StartColorSpread();

  bool Spreading() const { return spreadRoutine.running(); }
  const engine::TexturePtr& Texture() const { return texture; }

 protected:
  void Start() override;

 private:
  engine::Routine Spread();

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::TexturePtr texture;
  engine::SpritePtr sprite_;
  std::vector<bool> visitedPixels;
  engine::RoutineHandle spreadRoutine;
};

}  // namespace game
