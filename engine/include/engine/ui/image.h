#pragma once
// Images: a sprite (or, without one, flat colour) over the element's rectangle.
//   Simple  stretched over the rectangle (preserveAspect fits it inside, centred)
//   Sliced  nine slices: the sprite's borders keep their size, the middle stretches
//   Filled  only the part from the fill origin up to fillAmount (0..1) of the width, as a
//           progress bar fills (the texture is cut there too; a sprite with borders keeps its
//           ends, drawn sliced over the filled part)
// Raw images show a whole texture (or a part of it, uvRect) with no sprite.
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillOrigin { Left, Right };

class Image : public Graphic {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;  // "imageType" in data ("type" names the component)
  float fillAmount = 1;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool preserveAspect = false;

  static void Reflect(Fields<Image>& f);
  const char* TypeName() const override { return "Image"; }

  // Sizes the rectangle to the sprite's own size: its pixels at 100 pixels per unit are canvas
  // units one for one (a sprite of fewer pixels per unit is drawn larger).
  void SetNativeSize();
  void SetFillAmount(float f) { fillAmount = f; }
  void Draw(UiDrawContext& dc) override;
  bool LooksAsNoted() const override;
  void NoteLook() override;

 private:
  struct Look {
    const Sprite* sprite = nullptr;
    const Texture2D* texture = nullptr;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool preserveAspect = false;
    bool operator==(const Look&) const = default;
  };
  Look CurrentLook() const;
  Look noted_;
  bool notedOnce_ = false;
};

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uvRect{0, 0, 1, 1};  // 0..1, v up

  static void Reflect(Fields<RawImage>& f);
  const char* TypeName() const override { return "RawImage"; }

  void SetNativeSize();  // the texture's pixels as canvas units
  void Draw(UiDrawContext& dc) override;
  bool LooksAsNoted() const override;
  void NoteLook() override;

 private:
  const Texture2D* notedTexture_ = nullptr;
  Rect notedUv_{};
  bool noted_ = false;
};

}  // namespace engine
