/*
 * Gives a graphic its colour, rectangle and world transform for drawing, taking the context's
 * rectangle and transform when supplied and the element's own otherwise.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor(const UiDrawContext& dc) const {
  Color c = color * stateTint;
  // Alphas multiply: 0.8 under a context alpha of 0.5 draws at 0.4.
  c.a *= dc.alpha;
  return c;
}

Rect Graphic::ElementRect(const UiDrawContext& dc) const {
  if (dc.rect) return *dc.rect;
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

Transform::Affine Graphic::ElementWorld(const UiDrawContext& dc) const {
  return dc.world ? *dc.world : transform().LocalToWorld();
}

}  // namespace engine
