/*
 * Loads the translation table and checks it row by row, so that lookups can rely on each kept row
 * having an English text. Load reads the file and hands the document to Parse, which drops
 * malformed rows and only warns about missing translations. Both return a table in every case,
 * empty at worst, and a scene field stores just its path.
 */
#include "ui/LanguageTranslate.h"

#include <filesystem>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/serialize.h"

namespace game {

void Lanaguage::Reflect(engine::Fields<Lanaguage>& f) {
  f("English", &Lanaguage::English);
  f("China", &Lanaguage::China);
  f("France", &Lanaguage::France);
  f("Japan", &Lanaguage::Japan);
  f("Portuguese", &Lanaguage::Portuguese);
  f("Spanish", &Lanaguage::Spanish);
}

void Translate::Reflect(engine::Fields<Translate>& f) {
  f("ID", &Translate::ID);
  f("defaultText", &Translate::defaultText);
  f("Lanaguage", &Translate::Lanaguage);
}

std::shared_ptr<const LanguageTranslate> LanguageTranslate::Load(engine::Context& ctx, const std::string& path) {
  const std::string file = (std::filesystem::path(ctx.dataDir()) / path).string();
  engine::Json doc;
  std::string error;
  if (!engine::Loader::ReadJsonFile(file, doc, error)) {
    engine::Log::Error("Translations: " + error + "; every text stays in English");
    // The empty table keeps its path, so writing the scene back after a failed load does not lose
    // the reference.
    auto empty = std::make_shared<LanguageTranslate>();
    empty->source_ = path;
    return empty;
  }
  return Parse(doc, path);
}

std::shared_ptr<const LanguageTranslate> LanguageTranslate::Parse(const engine::Json& doc, const std::string& source) {
  auto table = std::make_shared<LanguageTranslate>();
  table->source_ = source;
  if (!doc.is_object() || !doc.contains("translates") || !doc["translates"].is_array()) {
    engine::Log::Error("Translations: " + source + " has no \"translates\" array; every text stays in English");
    return table;
  }
  const engine::Json& rows = doc["translates"];
  // The index counts rows as they stand in the file, including those left out, so messages point
  // at the right place even though later rows move up in `translates`. Duplicate keys or ids are
  // kept, and lookups take the first.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::LoadContext lc;
    lc.file = source;
    lc.objectPath = "translates[" + std::to_string(i) + "]";
    Translate row;
    engine::ReadReflected(rows[i], row, lc);
    // English is what LanguageLocalizationData::Answer falls back to without a further check, so
    // an empty one would blank the label. An error from reading the fields is kept in preference
    // to this one.
    if (!lc.failed() && row.Lanaguage.English.empty()) lc.Fail("a row needs its English text");
    if (lc.failed()) {
      engine::Log::Error("Translations: " + lc.error() + "; the row is left out (its text stays in English)");
      // Without its row, a lookup by text gives the authored text back, but a lookup by id finds
      // nothing and answers "Missing Text".
      continue;
    }
    const Lanaguage& l = row.Lanaguage;
    // The order must match kLanguageNames, as the loop below uses one index for both. It starts at
    // 1 because English was checked above; empty France and Spanish texts give "France, Spanish".
    const std::string* texts[] = {&l.English, &l.China, &l.France, &l.Japan, &l.Portuguese, &l.Spanish};
    std::string missing;
    for (std::size_t k = 1; k < std::size(texts); ++k)
      if (texts[k]->empty()) missing += std::string(missing.empty() ? "" : ", ") + kLanguageNames[k];
    if (!missing.empty())
      engine::Log::Warning(std::string("Translations: ")
                               .append(source)
                               .append(" translates[")
                               .append(std::to_string(i))
                               .append("] (\"")
                               .append(row.defaultText)
                               .append("\") has no ")
                               .append(missing)
                               .append(" text; English is shown there"));
    // Moved only now, because `l` and `texts` point into `row` and the warning reads its key.
    table->translates.push_back(std::move(row));
  }
  return table;
}

}  // namespace game

namespace engine {

void FieldTraits<game::LanguageTranslatePtr>::Read(const Json& j, game::LanguageTranslatePtr& v, LoadContext& ctx) {
  // Null is a valid value and leaves no table, in which case lookups by text return the text
  // itself.
  v.reset();
  if (j.is_null()) return;
  if (!j.is_string()) return ctx.Fail("expected the path of a translation table file or null");
  v = game::LanguageTranslate::Load(Context::Current(), j.get<std::string>());
}

Json FieldTraits<game::LanguageTranslatePtr>::Write(const game::LanguageTranslatePtr& v) {
  return v ? Json(v->source()) : Json(nullptr);
}

}  // namespace engine
