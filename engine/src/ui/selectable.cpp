/*
 * Keeps the pressed state of an interactive element and turns it into a tint on its graphic.
 * Interactability combines the element's own flag with the canvas groups above it. Pointer events
 * just change pressed_; the tint follows when UpdateVisualState is called.
 */
#include "engine/ui/selectable.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Starts at the object itself, so a group beside the selectable counts. One blocking group is
  // enough, unless a nearer one ignores its parents.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

void Selectable::Select() { EventSystem::SetSelectedGameObject(&gameObject()); }

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::UpdateVisualState() { UpdateVisualState(IsInteractable()); }

// For callers that already know the group result and the graphic, which saves both lookups.
void Selectable::UpdateVisualState(bool groupsAllow, Graphic* ownGraphic) {
  Graphic* g = targetGraphic.Get();
  if (!g) g = ownGraphic ? ownGraphic : gameObject().GetComponent<Graphic>();
  if (!g) return;
  if (!interactable || !groupsAllow)
    g->stateTint = disabledColor;
  else if (pressed_)
    g->stateTint = pressedColor;
  else
    g->stateTint = normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Select();
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() { pressed_ = false; }

}  // namespace engine
