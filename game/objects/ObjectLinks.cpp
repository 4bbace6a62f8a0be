/*
 * Holds the one shared set of hooks, built empty on first use.
 */
#include "objects/ObjectLinks.h"

namespace game {

ObjectLinks& ObjectLinks::Get() {
  static ObjectLinks links;
  return links;
}

void ObjectLinks::Reset() { Get() = ObjectLinks{}; }

}  // namespace game
