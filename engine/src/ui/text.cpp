/*
 * Renders a string into a texture and draws it as one quad aligned in the element's rectangle.
 * Draw calls Rebuild each time; Rebuild returns early while its inputs, or the bitmap they lead
 * to, are unchanged. Layout is done in pixels and divided by the canvas scale to get back to
 * canvas units. NoteLook and LooksAsNoted separately track whether the visible settings have
 * changed.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/ui/rect_transform.h"
#include "text_layout.h"
#include "ui_quads.h"

namespace engine {
namespace {

ui_detail::HAlign HorizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return ui_detail::HAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return ui_detail::HAlign::Right;
    default:
      return ui_detail::HAlign::Center;
  }
}

// 0 bottom, 0.5 middle, 1 top.
float VerticalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 1.0f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 0.0f;
    default:
      return 0.5f;
  }
}

float HorizontalFraction(TextAnchor a) {
  switch (HorizontalOf(a)) {
    case ui_detail::HAlign::Left:
      return 0.0f;
    case ui_detail::HAlign::Right:
      return 1.0f;
    default:
      return 0.5f;
  }
}

}  // namespace

void Text::Reflect(Fields<Text>& f) {
  ReflectGraphic(f);
  f("text", &Text::text);
  f("fontSize", &Text::fontSize);
  f("alignment", &Text::alignment);
  f("wrap", &Text::wrap);
  f("autoSize", &Text::autoSize);
  f("minFontSize", &Text::minFontSize);
  f("bold", &Text::bold);
  f("lineSpacing", &Text::lineSpacing);
}

void Text::Rebuild(float scale) {
  RectTransform* rt = rectTransform();
  Rebuild(scale, rt ? rt->rect() : Rect{});
}

// Two checks guard the costly work. The first compares all inputs; the second compares what the
// bitmap depends on, so a resized box that leads to the same font size and wrap width keeps its
// texture.
void Text::Rebuild(float scale, const Rect& r) {
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  int boxW = static_cast<int>(std::floor(r.width * scale));
  int boxH = static_cast<int>(std::floor(r.height * scale));
  Asked asked{text, fontSize, minFontSize, lineSpacing, scale, boxW, boxH, static_cast<int>(alignment),
              wrap, autoSize, bold};
  if (built_ && asked == asked_) return;
  asked_ = std::move(asked);
  // Canvas size to whole pixels, held between 1 and 512; NaN or infinity counts as 0 and so
  // becomes 1.
  auto toPx = [scale](float size) {
    return std::clamp(static_cast<int>(std::lround((std::isfinite(size) ? size : 0.0f) * scale)), 1, 512);
  };

  ui_detail::TextStyle st;
  st.bold = bold;
  st.lineSpacing = lineSpacing;
  st.wrapWidth = wrap && boxW > 0 ? boxW : 0;
  st.align = HorizontalOf(alignment);
  st.pixelSize = toPx(fontSize);
  if (autoSize && boxW > 0 && boxH > 0) {
    // The largest size that fits, by halving the range of sizes.
    int lo = std::min(toPx(minFontSize), st.pixelSize), hi = st.pixelSize;
    auto fits = [&](int px) {
      ui_detail::TextStyle t = st;
      t.pixelSize = px;
      int w = 0, h = 0;
      ui_detail::LayoutText(text, t, w, h, nullptr);
      return w <= boxW && h <= boxH;
    };
    if (!fits(hi)) {
      while (lo < hi) {
        // Rounded up so the loop ends: with lo 10 and hi 11 a mid of 10 that fits would leave the
        // range unchanged for ever. If nothing fits, the minimum size is used and the text
        // overflows.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
          lo = mid;
        else
          hi = mid - 1;
      }
      st.pixelSize = lo;
    }
  }

  Key key{text, st.pixelSize, st.wrapWidth, static_cast<int>(st.align), st.bold, st.lineSpacing};
  if (built_ && key == key_ && scale == builtScale_) return;
  key_ = key;
  built_ = true;
  builtScale_ = scale;
  renderedSize_ = static_cast<float>(st.pixelSize) / scale;
  // The old result goes before the early returns below, so empty text or a failed layout leaves no
  // texture and Draw shows nothing.
  texture_.reset();
  blockSize_ = {};
  lines_ = 0;
  if (text.empty()) return;
  ui_detail::TextBitmap bmp;
  int w = 0, h = 0;
  if (!ui_detail::LayoutText(text, st, w, h, &bmp)) return;
  lines_ = bmp.lines;
  blockSize_ = {static_cast<float>(w) / scale, static_cast<float>(h) / scale};
  if (w <= 0 || h <= 0) return;
  texture_ = Texture2D::Create(bmp.width, bmp.height, "text");
  texture_->SetFilterMode(FilterMode::Bilinear);
  std::vector<Color32> px(bmp.alpha.size());
  // The bitmap is top row first; texture rows go bottom-up.
  for (int y = 0; y < bmp.height; ++y)
    for (int x = 0; x < bmp.width; ++x) {
      std::size_t src = static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.width) + static_cast<std::size_t>(x);
      // In a bitmap 20 rows high, row 0 goes to row 19.
      std::size_t dst = static_cast<std::size_t>(bmp.height - 1 - y) * static_cast<std::size_t>(bmp.width) +
                        static_cast<std::size_t>(x);
      // White with the glyph's coverage as alpha: the colour is applied when drawing, so changing
      // it needs no new texture.
      px[dst] = {255, 255, 255, bmp.alpha[src]};
    }
  texture_->SetPixels32(px);
}

// Compares what the user can set, not the scale or box size, which Rebuild checks itself. The
// string comes last, after the cheap comparisons.
bool Text::LooksAsNoted() const {
  const Asked& n = noted_;
  return notedOnce_ && BaseLooksAsNoted() && n.fontSize == fontSize && n.minFontSize == minFontSize &&
         n.lineSpacing == lineSpacing && n.alignment == static_cast<int>(alignment) && n.wrap == wrap &&
         n.autoSize == autoSize && n.bold == bold && n.text == text;
}

void Text::NoteLook() {
  NoteBaseLook();
  // Skips copying the string when it is unchanged.
  if (!notedOnce_ || noted_.text != text) noted_.text = text;
  noted_.fontSize = fontSize;
  noted_.minFontSize = minFontSize;
  noted_.lineSpacing = lineSpacing;
  noted_.alignment = static_cast<int>(alignment);
  noted_.wrap = wrap;
  noted_.autoSize = autoSize;
  noted_.bold = bold;
  notedOnce_ = true;
}

void Text::Draw(UiDrawContext& dc) {
  Rect r = ElementRect(dc);
  // Has to come first, as it creates or drops the texture tested next.
  Rebuild(dc.canvasScale, r);
  if (!texture_) return;
  Color c = DrawColor(dc);
  if (c.a <= 0) return;
  float w = static_cast<float>(texture_->width()) / dc.canvasScale;
  float h = static_cast<float>(texture_->height()) / dc.canvasScale;
  float fx = HorizontalFraction(alignment), fy = VerticalOf(alignment);
  // A block larger than the rectangle makes the difference negative, so it sticks out on the side
  // away from its alignment, or on both when centred.
  float x = r.x + (r.width - w) * fx;
  float y = r.y + (r.height - h) * fy;
  Transform::Affine m = ElementWorld(dc);
  if (dc.screen && ui_detail::OffScreen(m, {x, y, w, h}, *dc.screen)) return;
  // Unturned, the block starts on a whole screen pixel, so the glyphs are not resampled.
  if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
    Vec3 p = m.Apply(Vec3{x, y, 0});
    // The correction is in screen pixels and is divided by the scale to become local: at 10.3 with
    // scale 2, x changes by -0.15. This is why a zero scale is excluded above.
    x += (std::round(p.x) - p.x) / m.a;
    y += (std::round(p.y) - p.y) / m.d;
  }
  ui_detail::EmitQuad(dc.list, texture_.get(), m, {x, y, w, h}, {0, 0, 1, 1}, c);
}

}  // namespace engine
