/*
 * Fills the settings popup from stored values and writes each change straight back. Show loads the
 * language, volume and music label; from then on the slider reaches OnVolume, while SelectLanguage
 * and MusicSwitch change their own settings. ShowMusic redraws the music label on opening, after a
 * switch and on a language change, which it hears through GameEvent while the popup is enabled.
 */
#include "ui/PopupSetting.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/serialize.h"
#include "storage/RuntimeStorageData.h"
#include "ui/LanguageLocalizationData.h"

namespace game {

void PopupSetting::Reflect(engine::Fields<PopupSetting>& f) {
  ReflectBase(f);
  f("language", &PopupSetting::language);
  f("languageInt", &PopupSetting::languageInt);
  f("volume", &PopupSetting::volume);
  f("musicText", &PopupSetting::musicText);
}

void PopupSetting::OnEnable() {
  GameEvent::OnChangeLanguage += GameEvent::ChangeLanguage::Of<&PopupSetting::ShowMusic>(this);
}

void PopupSetting::OnDisable() {
  GameEvent::OnChangeLanguage -= GameEvent::ChangeLanguage::Of<&PopupSetting::ShowMusic>(this);
}

void PopupSetting::Show(game::Popup p) {
  PopupCanvas::Show(p);
  if (p != popup) return;
  languageStr = LanguageLocalizationData::GetLanguage();
  if (engine::Text* t = language.Get()) t->SetText(LanguageLocalizationData::Translated(languageStr));
  // SelectLanguage steps from this index, so it has to match the shown language; a name missing
  // from the list leaves the former index.
  if (LanguageLocalizationData* data = LanguageLocalizationData::Instance())
    if (const LanguageFlagPtr& list = data->GetLanguageFlag())
      for (std::size_t i = 0; i < list->Languages.size(); ++i)
        if (list->Languages[i].Name == languageStr) languageInt = static_cast<int>(i);
  if (engine::Slider* s = volume.Get()) {
    // Set without notifying, so opening the popup does not run OnVolume and save the value again;
    // nothing stored means 1.
    s->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat("VolumeNormal", 1));
    // Show can run many times on one object, and a second listener would handle each change twice.
    if (!sliderHooked_) {
      sliderHooked_ = true;
      s->onValueChanged.AddListener([this](float v) { OnVolume(v); });
    }
  }
  ShowMusic();
}

void PopupSetting::OnVolume(float value) {
  engine::PlayerPrefs::SetFloat("VolumeNormal", value);
  if (SoundManager* sound = SoundManager::HasInstance() ? SoundManager::Instance() : nullptr)
    sound->VolumeChange(value);
}

void PopupSetting::SelectLanguage(int add) {
  LanguageLocalizationData* data = LanguageLocalizationData::Instance();
  const LanguageFlagPtr list = data ? data->GetLanguageFlag() : nullptr;
  if (!list || list->Languages.empty()) return;
  const int count = static_cast<int>(list->Languages.size());
  // Adding count keeps a backward step from going negative: with 5 languages, index 0 and add -1,
  // -1 + 5 gives 4, the last entry.
  languageInt = ((languageInt + add) % count + count) % count;
  languageStr = list->Languages[static_cast<std::size_t>(languageInt)].Name;
  if (engine::Text* t = language.Get()) t->SetText(LanguageLocalizationData::Translated(languageStr));
  // Stored before the event, so a listener that reads the preference finds the new choice.
  engine::PlayerPrefs::SetString("LanguageID", languageStr);
  GameEvent::OnChangeLanguageMethod();
  engine::Log::Info("Save language " + engine::PlayerPrefs::GetString("LanguageID", "English"));
}

bool PopupSetting::MusicOn() {
  if (!RuntimeStorageData::Sound) RuntimeStorageData::ReadData();
  return !RuntimeStorageData::Sound || RuntimeStorageData::Sound->isSound;
}

void PopupSetting::MusicSwitch() {
  if (!RuntimeStorageData::Sound) RuntimeStorageData::ReadData();
  if (!RuntimeStorageData::Sound) return;
  // Flipped first, because the save, the music and the label all work from this flag.
  RuntimeStorageData::Sound->isSound = !RuntimeStorageData::Sound->isSound;
  RuntimeStorageData::SaveAllData();
  if (MusicManager* music = MusicManager::HasInstance() ? MusicManager::Instance() : nullptr)
    music->Turn(RuntimeStorageData::Sound->isSound);
  ShowMusic();
}

void PopupSetting::ShowMusic() {
  if (engine::Text* t = musicText.Get()) t->SetText(LanguageLocalizationData::Translated(MusicOn() ? "On" : "Off"));
}

}  // namespace game
