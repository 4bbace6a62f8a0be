/*
 * Maps booleans to integers and back over PlayerPrefs, sending the default through the same
 * mapping as a stored value.
 */
#include "core/PrefsOverride.h"

#include "engine/prefs.h"

namespace game {

void PrefsOverride::SetBool(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool PrefsOverride::GetBool(const std::string& key, bool defaultValue) {
  return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}

}  // namespace game
