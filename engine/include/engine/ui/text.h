#pragma once
// A text over the element's rectangle, rasterised with SDL_ttf (fonts.h) at the screen's own
// pixel size, so it stays sharp at any canvas scale. Lines wrap at the rectangle's width
// (Chinese and Japanese between any two characters), explicit line breaks included; the block
// is placed in the rectangle by the alignment and may overflow it. With autoSize the font
// shrinks, down to minFontSize, until the text fits the rectangle.
// The bitmap is made again only when the text, the size or the style change.
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool autoSize = false;
  float minFontSize = 10;
  bool bold = false;
  float lineSpacing = 1;

  static void Reflect(Fields<Text>& f);
  const char* TypeName() const override { return "Text"; }

  void SetText(std::string s) { text = std::move(s); }
  void Draw(UiDrawContext& dc) override;
  bool DrawsWithinRect() const override { return false; }
  bool LooksAsNoted() const override;
  void NoteLook() override;

  // After the last draw (or Rebuild): the size used (after auto-sizing), the laid-out block in
  // canvas units and its line count.
  float renderedFontSize() const { return renderedSize_; }
  Vec2 renderedSize() const { return blockSize_; }
  int lineCount() const { return lines_; }
  const TexturePtr& texture() const { return texture_; }
  // Lays the text out now for a canvas scale (tests and tools; drawing does this itself).
  void Rebuild(float canvasScale);
  void Rebuild(float canvasScale, const Rect& box);

 private:
  struct Key {
    std::string text;
    int pixelSize = 0, wrapWidth = 0, align = 0;
    bool bold = false;
    float lineSpacing = 1;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  // What the last build was asked for: the same again needs no measuring at all.
  struct Asked {
    std::string text;
    float fontSize = 0, minFontSize = 0, lineSpacing = 1, scale = 0;
    int boxW = 0, boxH = 0, alignment = 0;
    bool wrap = false, autoSize = false, bold = false;
    bool operator==(const Asked&) const = default;
  };
  Asked asked_;
  Asked noted_;  // the fields as the interface last noted them (box and scale unused)
  bool notedOnce_ = false;
  bool built_ = false;
  TexturePtr texture_;
  float renderedSize_ = 0;
  Vec2 blockSize_{};
  int lines_ = 0;
  float builtScale_ = 0;
};

}  // namespace engine
