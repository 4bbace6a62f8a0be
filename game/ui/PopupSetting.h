#pragma once
// The settings: the interface language (arrows step through the language list and wrap at
// its ends, so every entry is reached), the effects volume ("VolumeNormal", applied to the
// sound manager's channels) and the music switch. The music obeys the stored sound record's
// `isSound` flag (not `isMusic`) when it starts, so the switch writes that flag, saves the
// record and mutes or unmutes the music at once.
#include <string>

#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/PopupCanvas.h"

namespace game {

class PopupSetting : public PopupCanvas {
 public:
  engine::Ref<engine::Text> language;  // the current language's name
  std::string languageStr;
  int languageInt = 0;  // index into the language list
  engine::Ref<engine::Slider> volume;
  engine::Ref<engine::Text> musicText;  // "On" or "Off", in the current language

  static void Reflect(engine::Fields<PopupSetting>& f);
  const char* TypeName() const override { return "PopupSetting"; }

  void Show(game::Popup p) override;
  void SelectLanguage(int add);
  void MusicSwitch();
  // The stored music switch (on when nothing is stored).
  static bool MusicOn();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnVolume(float value);
  void ShowMusic();
  bool sliderHooked_ = false;
};

}  // namespace game
