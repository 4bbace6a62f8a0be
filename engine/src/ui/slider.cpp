/*
 * Holds a value within a range, shows it through the anchors of a fill and a handle, and changes
 * it by pointer. Presses and drags go through SetFromPointer to SetValue, and changes to value_
 * end in Set, which clamps, updates the visuals and then notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/serialize.h"

namespace engine {

void Slider::Reflect(Fields<Slider>& f) {
  ReflectSelectable(f);
  f("value", &Slider::value_);
  f("minValue", &Slider::minValue);
  f("maxValue", &Slider::maxValue);
  f("fillRect", &Slider::fillRect);
  f("handleRect", &Slider::handleRect);
  f("onValueChanged", &Slider::onValueChanged);
}

// Works for a reversed range too: minimum 10, maximum 0 and value 2 give 0.8.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) return false;
  // clamp needs its bounds in order, and the range may run backwards.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (v == value_) return false;
  value_ = v;
  // Before the callback, so that listeners find the visuals up to date.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
  return true;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  // Moves the horizontal anchors and keeps the vertical ones as they were set up.
  if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0, fill->anchorMin().y}, {n, fill->anchorMax().y});
  if (RectTransform* handle = handleRect.Get())
    handle->SetAnchors({n, handle->anchorMin().y}, {n, handle->anchorMax().y});
}

void Slider::SetFromPointer(Vec2 screen) {
  // The area the handle travels: the handle's parent, else the fill's, else the slider.
  const RectTransform* area = nullptr;
  for (RectTransform* r : {handleRect.Get(), fillRect.Get()})
    if (r && r->transform().parent())
      if ((area = r->transform().parent()->gameObject().GetComponent<RectTransform>())) break;
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->ScreenToLocal(screen, local)) return;
  Rect r = area->rect();
  if (!(r.width > 0)) return;
  float n = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  // A drag counts after a press that this slider accepted.
  if (IsInteractable() && isPressed()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
  Set(value_, false);  // a value from data outside the range comes back into it
  // Set returns early when the value was already in range, so the visuals are brought up to date
  // here.
  UpdateVisuals();
}

}  // namespace engine
