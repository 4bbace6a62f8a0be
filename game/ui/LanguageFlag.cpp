/*
 * Turns a JSON file into the list of languages the player can pick, and lets a scene field hold
 * that list as a path. Reading a field calls Load, which keeps the entries that pass its checks
 * and logs the others. Load never returns null, so a bad file yields an empty list that still
 * remembers its path and is written back unchanged.
 */
#include "ui/LanguageFlag.h"

#include <algorithm>
#include <filesystem>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/serialize.h"

namespace game {

void Language::Reflect(engine::Fields<Language>& f) {
  f("ID", &Language::ID);
  f("Name", &Language::Name);
  f("Flag", &Language::Flag);
}

std::shared_ptr<const LanguageFlag> LanguageFlag::Load(engine::Context& ctx, const std::string& path) {
  auto list = std::make_shared<LanguageFlag>();
  list->source_ = path;
  const std::string file = (std::filesystem::path(ctx.dataDir()) / path).string();
  engine::Json doc;
  std::string error;
  if (!engine::Loader::ReadJsonFile(file, doc, error)) {
    engine::Log::Error("Language list: " + error + "; no language can be picked");
    return list;
  }
  // The order of the tests matters: the key is indexed only once the document is known to be an
  // object that has it.
  if (!doc.is_object() || !doc.contains("Languages") || !doc["Languages"].is_array()) {
    engine::Log::Error("Language list: " + path + " has no \"Languages\" array; no language can be picked");
    return list;
  }
  const engine::Json& entries = doc["Languages"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    engine::LoadContext lc;
    lc.file = path;
    lc.objectPath = "Languages[" + std::to_string(i) + "]";
    Language entry;
    engine::ReadReflected(entries[i], entry, lc);
    // The name later becomes the stored "LanguageID", which lookups compare exactly, so "english"
    // is refused here. Testing failed() first keeps an earlier field error from being replaced.
    if (!lc.failed() && std::find_if(std::begin(kLanguageNames), std::end(kLanguageNames),
                                     [&](const char* n) { return entry.Name == n; }) == std::end(kLanguageNames))
      lc.Fail("\"" + entry.Name + "\" is not one of English, China, France, Japan, Portuguese, Spanish");
    if (lc.failed()) {
      engine::Log::Error("Language list: " + lc.error() + "; the entry is left out");
      continue;
    }
    list->Languages.push_back(std::move(entry));
  }
  return list;
}

}  // namespace game

namespace engine {

void FieldTraits<game::LanguageFlagPtr>::Read(const Json& j, game::LanguageFlagPtr& v, LoadContext& ctx) {
  // Cleared first, so null or a value of the wrong type leaves no list rather than the previous
  // one.
  v.reset();
  if (j.is_null()) return;
  if (!j.is_string()) return ctx.Fail("expected the path of a language list file or null");
  v = game::LanguageFlag::Load(Context::Current(), j.get<std::string>());
}

Json FieldTraits<game::LanguageFlagPtr>::Write(const game::LanguageFlagPtr& v) {
  return v ? Json(v->source()) : Json(nullptr);
}

}  // namespace engine
