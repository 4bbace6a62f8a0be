#pragma once
// The base of every popup. The canvas manager owns which popup is wanted and passes every
// Show to every popup, so each one decides for itself: the popup named shows itself (once; a
// second Show changes nothing), every other hides itself. Hiding tells the canvas manager, so
// the wanted popup goes back to None only when the current one closes.
#include "core/Popup.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/rect_transform.h"

namespace game {

enum class PopupAnimation : std::int32_t { None = 0, Punch = 1, MoveToUp = 2 };

class PopupCanvas : public engine::Behaviour {
 public:
  bool IsActive = false;
  game::Popup popup = game::Popup::None;
  game::PopupAnimation popupAnimation = game::PopupAnimation::None;
  engine::Ref<engine::RectTransform> panel;

  static void Reflect(engine::Fields<PopupCanvas>& f);
  // The base's data fields, for the Reflect of a popup.
  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    f("IsActive", &PopupCanvas::IsActive);
    f("popup", &PopupCanvas::popup);
    f("popupAnimation", &PopupCanvas::popupAnimation);
    f("panel", &PopupCanvas::panel);
  }
  const char* TypeName() const override { return "PopupCanvas"; }

  virtual void Show(game::Popup p);
  virtual void Hide();

 protected:
  // Show's own steps for the popup named (false when it was not this one, or already shown).
  bool ShowBase(game::Popup p);
  void HideBase();
};

}  // namespace game
