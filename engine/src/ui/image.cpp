/*
 * Draws a sprite or a plain texture as quads in the canvas draw list, either whole, cut into
 * slices, or trimmed to a fill fraction. Draw settles the rectangle, tint and texture coordinates
 * first and then ends in DrawSliced or a single EmitQuad. NoteLook stores a snapshot of what
 * affects the picture and LooksAsNoted compares the present state with it, so a caller can tell
 * whether the element has to be drawn afresh.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/render_fields.h"
#include "engine/serialize.h"
#include "engine/ui/rect_transform.h"
#include "ui_quads.h"

namespace engine {
namespace {

using ui_detail::EmitQuad;

// Canvas units per sprite pixel: sprites of 100 pixels per unit map one to one.
float UnitsPerPixel(const Sprite& s) { return s.pixelsPerUnit() > 0 ? 100.0f / s.pixelsPerUnit() : 1.0f; }

// The largest rectangle of this aspect that fits in r, centred: 200 by 100 with aspect 1 becomes
// 100 by 100, moved right by 50. A zero, negative or NaN input returns r untouched, which also
// rules out a division by zero.
Rect FitAspect(Rect r, float aspect) {
  if (!(aspect > 0) || !(r.width > 0) || !(r.height > 0)) return r;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void DrawSliced(DrawList& list, const Sprite& sprite, const Transform::Affine& m, Rect r, Color c) {
  std::array<SpriteSlice, 9> cells;
  int n = SliceSprite(sprite, r, UnitsPerPixel(sprite), cells);
  for (int k = 0; k < n; ++k) EmitQuad(list, sprite.texture().get(), m, cells[k].rect, cells[k].uv, c);
}

}  // namespace

void Image::Reflect(Fields<Image>& f) {
  ReflectGraphic(f);
  f("sprite", &Image::sprite);
  f("imageType", &Image::type);
  f("fillAmount", &Image::fillAmount);
  f("fillOrigin", &Image::fillOrigin);
  f("preserveAspect", &Image::preserveAspect);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  float k = UnitsPerPixel(*sprite);
  rt->SetSizeDelta({sprite->rect().width * k, sprite->rect().height * k});
}

void Image::Draw(UiDrawContext& dc) {
  Rect r = ElementRect(dc);
  Color c = DrawColor(dc);
  if (c.a <= 0) return;
  Transform::Affine m = ElementWorld(dc);
  const Texture2D* tex = sprite ? sprite->texture().get() : nullptr;
  std::array<float, 4> uv = sprite && tex ? sprite->uv() : std::array<float, 4>{0, 0, 1, 1};
  // A sprite without a texture draws nothing, while an element without a sprite goes on and emits
  // a quad with a null texture.
  if (sprite && !tex) return;

  // This comes before the aspect step, so a bordered sliced sprite fills the whole rectangle
  // whatever preserveAspect says. Without borders it falls through to the plain quad.
  if (type == ImageType::Sliced && sprite) {
    const auto& b = sprite->border();
    if (b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0) return DrawSliced(dc.list, *sprite, m, r, c);
  }
  if (preserveAspect && sprite && sprite->rect().height > 0)
    r = FitAspect(r, sprite->rect().width / sprite->rect().height);
  if (type == ImageType::Filled) {
    float f = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    if (f <= 0) return;
    // Width and texture range shrink by the same fraction, so the art is cut and not squeezed: 200
    // wide at 0.25 gives a width of 50 and a quarter of the uv range.
    float w = r.width * f, du = (uv[2] - uv[0]) * f;
    // A sprite with borders (a bar's art) keeps its ends: the filled part is drawn sliced.
    if (sprite) {
      const auto& b = sprite->border();
      if (b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0) {
        Rect part = r;
        part.width = w;
        if (fillOrigin == FillOrigin::Right) part.x += r.width - w;
        return DrawSliced(dc.list, *sprite, m, part, c);
      }
    }
    if (fillOrigin == FillOrigin::Left) {
      r.width = w;
      uv[2] = uv[0] + du;
    } else {
      // The right edge stays put: in that example x moves by 150 and uv starts at three quarters.
      r.x += r.width - w;
      r.width = w;
      uv[0] = uv[2] - du;
    }
  }
  EmitQuad(dc.list, tex, m, r, uv, c);
}

void RawImage::Reflect(Fields<RawImage>& f) {
  ReflectGraphic(f);
  f("texture", &RawImage::texture);
  f("uvRect", &RawImage::uvRect);
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture) return;
  rt->SetSizeDelta({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

void RawImage::Draw(UiDrawContext& dc) {
  Color c = DrawColor(dc);
  if (c.a <= 0) return;
  EmitQuad(dc.list, texture.get(), ElementWorld(dc), ElementRect(dc),
           {uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height}, c);
}

}  // namespace engine

namespace engine {

Image::Look Image::CurrentLook() const {
  return {sprite.get(), sprite ? sprite->texture().get() : nullptr, type, fillAmount, fillOrigin, preserveAspect};
}

// notedOnce_ keeps the initial, never filled snapshot from passing as a match.
bool Image::LooksAsNoted() const { return notedOnce_ && BaseLooksAsNoted() && CurrentLook() == noted_; }

void Image::NoteLook() {
  NoteBaseLook();
  noted_ = CurrentLook();
  notedOnce_ = true;
}

bool RawImage::LooksAsNoted() const {
  return noted_ && BaseLooksAsNoted() && texture.get() == notedTexture_ && uvRect == notedUv_;
}

void RawImage::NoteLook() {
  NoteBaseLook();
  notedTexture_ = texture.get();
  notedUv_ = uvRect;
  noted_ = true;
}

}  // namespace engine
