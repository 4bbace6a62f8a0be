/*
 * Swaps a label's wording for its translation, once when first enabled and again at each language
 * change. The table lookup is left to LanguageLocalizationData.
 */
#include "ui/LanguageLocalization.h"

#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/serialize.h"
#include "ui/LanguageLocalizationData.h"

namespace game {

void LanguageLocalization::Reflect(engine::Fields<LanguageLocalization>& f) {
  f("IdInt", &LanguageLocalization::IdInt);
}

void LanguageLocalization::OnEnable() {
  GameEvent::OnChangeLanguage += GameEvent::ChangeLanguage::Of<&LanguageLocalization::OnChangeLanguage>(this);
  // Subscribing comes before this return because OnDisable undoes it each time. The capture below
  // must run once: by a second enable the label may hold a translation, which is no key.
  if (IsInitialized) return;
  IsInitialized = true;
  textObject = gameObject().GetComponent<engine::Text>();
  if (engine::Text* t = textObject.Get()) IdText = t->text;
  OnChangeLanguage();
}

void LanguageLocalization::OnDisable() {
  GameEvent::OnChangeLanguage -= GameEvent::ChangeLanguage::Of<&LanguageLocalization::OnChangeLanguage>(this);
}

void LanguageLocalization::OnChangeLanguage() {
  engine::Text* t = textObject.Get();
  LanguageLocalizationData* data = LanguageLocalizationData::Instance();
  if (!t || !data) return;
  t->SetText(IdInt == -1 ? data->GetText(IdText) : data->GetText(IdInt));
}

}  // namespace game
