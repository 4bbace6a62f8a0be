#pragma once
// The selectable interface languages, in the order the language popup lists them: a stored
// data asset, a JSON file under the data folder ({"Languages": [...]}).
//
// A missing or malformed file gives an empty list with one error line naming the file; a
// malformed entry is left out with a line naming the entry and the field. The play scene loads
// either way (the popup then lists fewer languages, the arrows reach what is there).
//
// In scene data a field names the file: "languageFlag": "ui/LanguageFlag.json".
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"
#include "engine/serialize_fwd.h"
#include "ui/LanguageTranslate.h"

namespace engine {
class Context;
}

namespace game {

struct Language {
  std::string ID;    // an id of the entry; nothing looks it up
  std::string Name;  // one of kLanguageNames
  engine::SpritePtr Flag;

  static void Reflect(engine::Fields<Language>& f);
};

class LanguageFlag {
 public:
  std::vector<Language> Languages;

  // Reads `path` (relative to the context's data folder).
  static std::shared_ptr<const LanguageFlag> Load(engine::Context& ctx, const std::string& path);
  const std::string& source() const { return source_; }

 private:
  std::string source_;
};

using LanguageFlagPtr = std::shared_ptr<const LanguageFlag>;

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::LanguageFlagPtr> {
  static void Read(const Json& j, game::LanguageFlagPtr& v, LoadContext& ctx);
  static void Remap(game::LanguageFlagPtr&, const Remap&) {}
  static Json Write(const game::LanguageFlagPtr& v);
};

}  // namespace engine
