#pragma once
// The base of buttons and sliders: it can be made non-interactable, becomes the selected
// element when pressed, and tints its target graphic for its state (normal, pressed,
// disabled). Canvas groups above that are not interactable make it non-interactable too.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the graphic on the same object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void SetInteractable(bool on) { interactable = on; }
  // Its own flag and every canvas group above it (up to one that ignores its parents).
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // Makes this the event system's selected element.
  void Select();
  Graphic* graphic() const;
  // Tints the target graphic for the current state; the interface calls it as it draws.
  void UpdateVisualState();
  // The same, with what the canvas groups above allow already known (the drawing walk has it),
  // and the object's own first graphic when the walk knows it.
  void UpdateVisualState(bool groupsAllow, Graphic* ownGraphic = nullptr);

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 protected:
  Selectable() { SetTicks(0); }
  template <class T>
  static void ReflectSelectable(Fields<T>& f) {
    f("interactable", &T::interactable);
    f("targetGraphic", &T::targetGraphic);
    f("normalColor", &T::normalColor);
    f("pressedColor", &T::pressedColor);
    f("disabledColor", &T::disabledColor);
  }

 private:
  bool pressed_ = false;
};

}  // namespace engine
