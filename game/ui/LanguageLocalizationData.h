#pragma once
// The scene's translations: the language list and the translation table (both scene data),
// and the lookups every localised text goes through. The language is the stored "LanguageID"
// (default "English"), read at every lookup, so a change takes effect with the next lookup.
//
// Rows are found by their authored text (`defaultText`, exact and case-sensitive) or by their
// numeric `ID`; the first matching row answers, and its record is cached under its authored
// text for the life of the scene. What a lookup answers when the data falls short, so that
// the interface never goes blank:
//   - no row for a text: the text as authored (a log line names it and the language);
//   - no row for an id: "Missing Text" (there is no authored text to show);
//   - a stored language outside the six names, or a row without that language's text: the
//     row's English text (the unknown name is reported once).
#include <map>
#include <string>

#include "core/SceneSingleton.h"
#include "engine/serialize_fwd.h"
#include "ui/LanguageFlag.h"
#include "ui/LanguageTranslate.h"

namespace game {

class LanguageLocalizationData : public SceneSingleton<LanguageLocalizationData> {
 public:
  LanguageFlagPtr languageFlag;
  LanguageTranslatePtr languageTranslate;

  static void Reflect(engine::Fields<LanguageLocalizationData>& f);
  const char* TypeName() const override { return "LanguageLocalizationData"; }

  static std::string GetLanguage();
  std::string GetText(const std::string& IdText);
  std::string GetText(int idText);
  // The field of `record` named by `language`; "" for a name outside the six.
  static std::string GetTextIntoIDictionary(const Lanaguage& record, const std::string& language);
  const LanguageFlagPtr& GetLanguageFlag() const { return languageFlag; }

  // The text of `IdText` in the current language through the scene's instance; the text
  // itself when the scene has none (a scene without an interface).
  static std::string Translated(const std::string& IdText);
  // The same, with `value` (a count, a name, a path: never translated) put where the row has
  // "{0}".
  static std::string Translated(const std::string& IdText, const std::string& value);

 private:
  std::string Answer(const Lanaguage& record, const std::string& language);
  std::map<std::string, Lanaguage> translate;
  std::string reportedLanguage_;
};

}  // namespace game
