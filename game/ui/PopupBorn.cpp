/*
 * Asks for the player's age and answers for them when the countdown runs out. Update drives the
 * clock and redraws the label only when the whole second changes, and both the button and the
 * clock end in Confirm.
 */
#include "ui/PopupBorn.h"

#include "core/GameEvent.h"
#include "core/PrefsOverride.h"
#include "engine/prefs.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "ui/LanguageLocalizationData.h"

namespace game {

void PopupBorn::Reflect(engine::Fields<PopupBorn>& f) {
  ReflectBase(f);
  f("autoHideText", &PopupBorn::autoHideText);
  f("userOld", &PopupBorn::userOld);
  f("born", &PopupBorn::born);
  f("autoHideTime", &PopupBorn::autoHideTime);
}

void PopupBorn::Start() {
  // Until this format is captured ShowCountdown does nothing, so the authored text cannot be
  // overwritten before it is read.
  if (engine::Text* t = autoHideText.Get()) _text = t->text;
}

void PopupBorn::OnEnable() {
  // Redraws the countdown at once on a language change instead of at the next second.
  GameEvent::OnChangeLanguage += GameEvent::ChangeLanguage::Of<&PopupBorn::ShowCountdown>(this);
}

void PopupBorn::OnDisable() {
  GameEvent::OnChangeLanguage -= GameEvent::ChangeLanguage::Of<&PopupBorn::ShowCountdown>(this);
}

void PopupBorn::Show(game::Popup p) {
  PopupCanvas::Show(p);
  if (p == popup) LoadText();
}

void PopupBorn::LoadText() {
  if (engine::Text* t = userOld.Get()) t->SetText(std::to_string(born));
}

void PopupBorn::ButtonBorn(int value) {
  born += value;
  LoadText();
}

void PopupBorn::Update() {
  if (!IsActive) return;
  autoHideTime -= engine::Time::deltaTime();
  // With 15 seconds set, the first short frame leaves about 14.98 and shows 14; the value reaches
  // 0 as the clock falls below 1, which confirms.
  const int n = static_cast<int>(autoHideTime);  // toward zero
  if (n == _time) return;
  _time = n;
  ShowCountdown();
  if (_time == 0) Confirm();
}

void PopupBorn::ShowCountdown() {
  engine::Text* t = autoHideText.Get();
  if (!t || _text.empty()) return;
  t->SetText(LanguageLocalizationData::Translated(_text, std::to_string(_time)));
}

void PopupBorn::Confirm() {
  // The answers are stored before Hide, so whatever closing the popup sets off already finds them.
  PrefsOverride::SetBool("Born", true);
  PrefsOverride::SetBool("Language", false);
  engine::PlayerPrefs::SetInt("Year of Birth", born);
  Hide();
}

}  // namespace game
