#pragma once
// A button: a tap on it (press and release over it) raises onClick while it is interactable,
// running the calls bound in data and then the handlers added in code, in order. onPointerDown
// and onPointerUp follow the press itself.
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  static void Reflect(Fields<Button>& f);
  const char* TypeName() const override { return "Button"; }

  // A tap from code: raises onClick when the button is active and interactable.
  void Press();

  void OnPointerClick(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
};

}  // namespace engine
