/*
 * Lets the player choose a language from rows cloned from a template, one per entry of the
 * language list. The first Show builds the rows, and each row's button calls SelectRow with its
 * index, which stores the choice and announces it. The choice is in force from the tap on, so
 * Confirm merely closes the popup.
 */
#include "ui/PopupLanguage.h"

#include "core/GameEvent.h"
#include "core/PrefsOverride.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/serialize.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/LanguageLocalizationData.h"

namespace game {

void PopupLanguage::Reflect(engine::Fields<PopupLanguage>& f) {
  ReflectBase(f);
  f("languageData", &PopupLanguage::languageData);
  f("rowTemplate", &PopupLanguage::rowTemplate);
  f("content", &PopupLanguage::content);
  f("btnSelect", &PopupLanguage::btnSelect);
}

void PopupLanguage::Show(game::Popup p) {
  PopupCanvas::Show(p);
  // IsActive is tested after the base call, so rows are built only when this popup really is the
  // one on screen.
  if (p == popup && IsActive && !rowsMade_) MakeRows();
}

void PopupLanguage::MakeRows() {
  // Set before the checks below, so building is tried once; with a missing template or list the
  // popup stays without rows.
  rowsMade_ = true;
  engine::GameObject* templ = rowTemplate.Get();
  engine::RectTransform* holder = content.Get();
  engine::Transform* parent = holder ? &holder->transform() : nullptr;
  if (!languageData || !templ || !parent) return;
  for (std::size_t i = 0; i < languageData->Languages.size(); ++i) {
    const Language& entry = languageData->Languages[i];
    engine::GameObject* row = engine::Instantiate(templ, parent);
    if (!row) continue;
    row->SetName(entry.Name);  // "English", ...: a script can press a row by its path
    // Each language is named in its own tongue, whatever the current one.
    if (engine::Transform* name = row->transform().Find("name"))
      if (auto* text = name->gameObject().GetComponent<engine::Text>())
        text->SetText(LanguageLocalizationData::Translated(entry.Name));
    if (engine::Transform* flag = row->transform().Find("flag"))
      if (auto* image = flag->gameObject().GetComponent<engine::Image>()) image->sprite = entry.Flag;
    // The highlight starts off whatever the template has, since no row has been picked yet.
    if (engine::Transform* select = row->transform().Find("select")) select->gameObject().SetActive(false);
    // Activated after its name, flag and highlight are set, so a row cloned from an inactive
    // template first appears complete.
    row->SetActive(true);
    // The index is copied into the listener, as the loop variable is gone by the time of a tap.
    // `this` is held as a plain pointer, so the popup must outlive its rows' buttons.
    if (auto* button = row->GetComponent<engine::Button>()) button->onClick.AddListener([this, i] { SelectRow(i); });
    rows_.push_back(row);
  }
}

void PopupLanguage::SelectRow(std::size_t index) {
  // SelectRow is public, so an index past the list is ignored before anything is stored.
  if (!languageData || index >= languageData->Languages.size()) return;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (engine::GameObject* row = rows_[i].Get())
      if (engine::Transform* select = row->transform().Find("select")) select->gameObject().SetActive(i == index);
  // Must come before the event: its listeners read "LanguageID" afresh at each lookup and would
  // otherwise show the previous language again.
  engine::PlayerPrefs::SetString("LanguageID", languageData->Languages[index].Name);
  GameEvent::OnChangeLanguageMethod();
  engine::Log::Info("Save language " + engine::PlayerPrefs::GetString("LanguageID", "English"));
  // Marks the question answered, undoing the false that PopupBorn::Confirm stores.
  PrefsOverride::SetBool("Language", true);
  if (engine::GameObject* confirm = btnSelect.Get()) confirm->SetActive(true);
}

void PopupLanguage::Confirm() { Hide(); }

}  // namespace game
