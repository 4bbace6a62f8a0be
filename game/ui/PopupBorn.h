#pragma once
// The age question. Step buttons change the value shown (no bounds: the value stored is the
// one shown); confirming stores it under "Year of Birth", marks the age answered ("Born") and
// asks for the language once more on the next start ("Language" false). Left alone it counts
// down from `autoHideTime` while shown and confirms itself when under a second remains. The
// countdown only runs while the popup is shown and is never reset, so a popup hidden by
// another goes on from where it stopped.
//
// `autoHideText`'s authored text is the countdown's format, with "{0}" for the seconds; it is
// shown in the current language (the format is looked up as a translation key).
#include <string>

#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/text.h"
#include "ui/PopupCanvas.h"

namespace game {

class PopupBorn : public PopupCanvas {
 public:
  engine::Ref<engine::Text> autoHideText;
  engine::Ref<engine::Text> userOld;
  int born = 18;
  float autoHideTime = 15;

  static void Reflect(engine::Fields<PopupBorn>& f);
  const char* TypeName() const override { return "PopupBorn"; }

  void Show(game::Popup p) override;
  void ButtonBorn(int value);
  void Confirm();
  void LoadText();

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCountdown();
  std::string _text;
  int _time = 0;
};

}  // namespace game
