/*
 * Strips "(Clone)" from an object's name and renames it only if something was removed.
 */
#include "spawn/CloneName.h"

#include <string>
#include <string_view>

namespace game {

void RemoveCloneSuffix(engine::GameObject& go) {
  static constexpr std::string_view kClone = "(Clone)";
  std::string name = go.name();
  bool changed = false;
  // Searches on from the cut, so "A(Clone)(Clone)" becomes "A".
  for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) {
    name.erase(at, kClone.size());
    changed = true;
  }
  if (changed) go.SetName(std::move(name));
}

}  // namespace game
