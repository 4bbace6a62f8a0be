#pragma once
// The translation table: a stored data asset, a JSON file under the data folder
// ({"translates": [{"ID": 0, "defaultText": "PLAY", "Lanaguage": {"English": "PLAY", ...}}]}).
// `defaultText` is the text as the scene authors it and the key of the lookup; the English
// field is what an English reader sees, which may differ from the key.
//
// Bad data never blanks the interface. A missing or malformed file gives an empty table with
// one error line naming the file (every text then shows as authored, in English). A malformed
// row is left out with a line naming the file, the row and the field. A row without a text for
// a language is kept with a warning, and that language shows the row's English text.
//
// In scene data a field names the file: "languageTranslate": "ui/LanguageTranslate.json".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize_fwd.h"

namespace engine {
class Context;
}

namespace game {

// The language names stored under "LanguageID", in the order of a `Lanaguage` record's fields.
inline constexpr const char* kLanguageNames[] = {"English", "China", "France", "Japan", "Portuguese", "Spanish"};

// One text in the six languages (the record's name is as the table spells it).
struct Lanaguage {
  std::string English;
  std::string China;
  std::string France;
  std::string Japan;
  std::string Portuguese;
  std::string Spanish;

  static void Reflect(engine::Fields<Lanaguage>& f);
};

struct Translate {
  std::int32_t ID = 0;
  std::string defaultText;
  game::Lanaguage Lanaguage;

  static void Reflect(engine::Fields<Translate>& f);
};

class LanguageTranslate {
 public:
  std::vector<Translate> translates;

  static std::shared_ptr<const LanguageTranslate> Load(engine::Context& ctx, const std::string& path);
  // Reads a table from its JSON text; `source` names it in messages.
  static std::shared_ptr<const LanguageTranslate> Parse(const engine::Json& doc, const std::string& source);
  const std::string& source() const { return source_; }

 private:
  std::string source_;
};

using LanguageTranslatePtr = std::shared_ptr<const LanguageTranslate>;

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::LanguageTranslatePtr> {
  static void Read(const Json& j, game::LanguageTranslatePtr& v, LoadContext& ctx);
  static void Remap(game::LanguageTranslatePtr&, const Remap&) {}
  static Json Write(const game::LanguageTranslatePtr& v);
};

}  // namespace engine
