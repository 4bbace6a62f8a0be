#pragma once
// A saved yard as a file: one JSON object with the "format" number this build writes, the
// player's name for it, the date, the map, every placed object and every tool. Reading checks
// all of that before anything of the scene is touched, so a file this build cannot use is
// reported with its reason and never half-loaded.
#include <string>

#include "engine/json.h"
#include "engine/serialize_fwd.h"

namespace game {

// The newest format this build writes and reads. A file of a newer one is refused, not guessed.
constexpr int kYardFormat = 1;

struct YardRead {
  bool ok = false;
  std::string reason;  // why the file cannot be used, when !ok
  engine::Json yard;   // the whole file, when ok
};

// The text of a yard file, checked: JSON, an object, a known format, a known map, every object
// of a kind this build has, every tool of a known type, numbers where numbers belong.
YardRead ReadYardText(const std::string& text);
// The same for a file on disk; a missing or unreadable file is a reason too.
YardRead ReadYardFile(const std::string& path);

// The enumerator of E named `name`; false when E has none of that name.
template <class E>
bool YardEnum(const std::string& name, E& out) {
  for (const auto& [n, v] : engine::EnumNames<E>::Table())
    if (n == name) {
      out = static_cast<E>(v);
      return true;
    }
  return false;
}

}  // namespace game
