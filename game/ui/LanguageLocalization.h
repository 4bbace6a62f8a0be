#pragma once
// Keeps the text of its scene object in the current language. The key is the text the object
// shows when this behaviour is first enabled (or the numeric row id `IdInt`, when set), kept
// for the behaviour's whole life, so later lookups use the authored text and never the
// translation on screen. While enabled it re-translates whenever the language changes; while
// disabled it keeps its wording until the next change.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/text.h"

namespace game {

class LanguageLocalization : public engine::Behaviour {
 public:
  int IdInt = -1;  // -1: look the row up by its text
  std::string IdText;

  static void Reflect(engine::Fields<LanguageLocalization>& f);
  const char* TypeName() const override { return "LanguageLocalization"; }

  void OnChangeLanguage();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsInitialized = false;
  engine::Ref<engine::Text> textObject;
};

}  // namespace game
