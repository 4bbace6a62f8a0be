/*
 * Raises a button's click, down and up events. Click and down need an interactable button, while
 * up depends on whether a press was under way.
 */
#include "engine/ui/button.h"

#include "engine/serialize.h"

namespace engine {

void Button::Reflect(Fields<Button>& f) {
  ReflectSelectable(f);
  f("onClick", &Button::onClick);
  f("onPointerDown", &Button::onPointerDown);
  f("onPointerUp", &Button::onPointerUp);
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
  // Read before the base handler, which may clear it.
  bool wasPressed = isPressed();
  Selectable::OnPointerUp(e);
  if (wasPressed) onPointerUp.Invoke();
}

}  // namespace engine
