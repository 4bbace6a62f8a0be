/*
 * Answers text lookups from the translation table in the language stored in the preferences. Both
 * GetText overloads find a row, copy its record into one shared map and let Answer pick the
 * language, while Translated wraps them for callers without an instance. Because whole records are
 * cached and not finished strings, a language change needs no clearing of the map.
 */
#include "ui/LanguageLocalizationData.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/serialize.h"

namespace game {

void LanguageLocalizationData::Reflect(engine::Fields<LanguageLocalizationData>& f) {
  f("languageFlag", &LanguageLocalizationData::languageFlag);
  f("languageTranslate", &LanguageLocalizationData::languageTranslate);
}

std::string LanguageLocalizationData::GetLanguage() { return engine::PlayerPrefs::GetString("LanguageID", "English"); }

std::string LanguageLocalizationData::GetTextIntoIDictionary(const Lanaguage& record, const std::string& language) {
  if (language == "English") return record.English;
  if (language == "China") return record.China;
  if (language == "France") return record.France;
  if (language == "Japan") return record.Japan;
  if (language == "Portuguese") return record.Portuguese;
  if (language == "Spanish") return record.Spanish;
  return "";
}

std::string LanguageLocalizationData::Answer(const Lanaguage& record, const std::string& language) {
  std::string text = GetTextIntoIDictionary(record, language);
  if (!text.empty()) return text;
  // A known language with an empty text falls back to English silently, since the table's loader
  // has already warned about it. Only an unknown name is logged, and again only when it differs
  // from the last one reported: "German" twice in a row gives one warning.
  bool known = false;
  for (const char* name : kLanguageNames) known = known || language == name;
  if (!known && reportedLanguage_ != language) {
    reportedLanguage_ = language;
    engine::Log::Warning("Stored language \"" + language + "\" is not one of the six; texts are shown in English");
  }
  return record.English;
}

std::string LanguageLocalizationData::GetText(const std::string& IdText) {
  const std::string language = GetLanguage();
  // The table is scanned only for a text not cached yet. A text without a row is never cached, so
  // each lookup of it scans and logs again.
  if (!translate.contains(IdText) && languageTranslate)
    for (const Translate& row : languageTranslate->translates)
      if (row.defaultText == IdText) {
        translate.emplace(IdText, row.Lanaguage);
        break;
      }
  if (auto it = translate.find(IdText); it != translate.end()) return Answer(it->second, language);
  engine::Log::Info("convert " + IdText + " to language " + language);
  return IdText;
}

std::string LanguageLocalizationData::GetText(int idText) {
  const std::string language = GetLanguage();
  std::string key;
  if (languageTranslate)
    for (const Translate& row : languageTranslate->translates)
      if (row.ID == idText) {
        // The row is cached under its text, not its number, so a later lookup by that text finds
        // it without a scan.
        key = row.defaultText;
        translate.emplace(key, row.Lanaguage);  // keeps an earlier entry under the same key
        break;
      }
  if (auto it = translate.find(key); it != translate.end()) return Answer(it->second, language);
  engine::Log::Info("convert " + key + " to language " + language);
  return "Missing Text";
}

std::string LanguageLocalizationData::Translated(const std::string& IdText) {
  // Returned early so that an empty label causes no scan and no log line.
  if (IdText.empty()) return IdText;
  LanguageLocalizationData* data = Instance();
  return data ? data->GetText(IdText) : IdText;
}

std::string LanguageLocalizationData::Translated(const std::string& IdText, const std::string& value) {
  std::string text = Translated(IdText);
  // Only the first "{0}" is replaced, 3 being its length: "Wait {0} s" with "9" gives "Wait 9 s".
  // A text without the mark comes back unchanged.
  if (std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace game
