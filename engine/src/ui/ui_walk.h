#pragma once
// The interface's walk over a canvas tree (internal to the interface).
#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui_detail {

// Walks a canvas tree in drawing order with each element's rectangle and transform, the
// groups' alpha and whether presses may land there. No searching of components on the way:
// each element knows its parts and its children.
struct Node {
  GameObject& go;
  RectTransform* rt;
  const Rect& rect;
  const Transform::Affine& world;
  float alpha;
  bool raycasts;
  bool interactable;  // as far as the canvas groups say
  Selectable* selectable;
  const UiParts& parts;
};
// What an element's canvas group makes of its parent's alpha and input.
inline void ApplyGroup(const UiParts& parts, float& alpha, bool& raycasts, bool& interactable) {
  if (CanvasGroup* g = parts.group.Get(); g && g->enabled()) {
    float a = std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1.0f;
    alpha = g->ignoreParentGroups ? a : alpha * a;
    raycasts = (g->ignoreParentGroups || raycasts) && g->blocksRaycasts;
    interactable = (g->ignoreParentGroups || interactable) && g->interactable;
  }
}

// The graphic a selectable of these parts tints when it names none: the object's first.
inline Graphic* OwnGraphic(const UiParts& parts) {
  return parts.graphics.empty() ? nullptr : parts.graphics.front().Get();
}

// The rectangle of an element (`parentRect` null: the root canvas's object).
inline Rect ElementRectIn(GameObject& go, RectTransform* rt, const UiParts& parts, const Rect* parentRect) {
  if (!parentRect) {
    const Canvas* c = rt ? parts.canvas.Get() : go.GetComponent<Canvas>();
    return c ? CanvasRect(*c) : Rect{};
  }
  return rt ? rt->RectIn(*parentRect) : Rect{};
}

template <bool kWorld, class Visit>
void Walk(Transform& t, RectTransform* rt, const Rect* parentRect, const Transform::Affine& parentWorld, float alpha,
          bool raycasts, bool interactable, Visit& visit) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  static const UiParts kNone;
  const UiParts& parts = rt ? rt->parts() : kNone;
  ApplyGroup(parts, alpha, raycasts, interactable);
  Selectable* sel = parts.selectable.Get();
  if (sel && !sel->enabled()) sel = nullptr;
  const Rect rect = ElementRectIn(go, rt, parts, parentRect);
  const Transform::Affine world = kWorld ? parentWorld * t.LocalMatrix() : parentWorld;
  visit(Node{go, rt, rect, world, alpha, raycasts && alpha > 0, interactable, sel, parts});
  if (rt) {
    for (const RectTransform::Child& ch : rt->childElements())
      Walk<kWorld>(*ch.transform, ch.rect.Get(), &rect, world, alpha, raycasts, interactable, visit);
  } else {
    for (Transform* ch : t.children())
      Walk<kWorld>(*ch, ch->gameObject().GetComponent<RectTransform>(), &rect, world, alpha, raycasts, interactable,
                   visit);
  }
}

// Walks a root canvas's tree; without kWorld the nodes' transforms are not worked out.
// `rt` is the canvas object's own rect transform (null when it has none).
template <bool kWorld = true, class Visit>
void WalkCanvas(Canvas& c, RectTransform* rt, bool interactable, Visit& visit) {
  Transform& t = c.transform();
  const Transform::Affine above = kWorld && t.parent() ? t.parent()->LocalToWorld() : Transform::Affine{};
  Walk<kWorld>(t, rt, nullptr, above, 1.0f, true, interactable, visit);
}

}  // namespace engine::ui_detail
