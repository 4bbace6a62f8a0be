#pragma once
// Booleans in the stored preferences, kept as the integers 1 and 0.
#include <string>

namespace game {

class PrefsOverride {
 public:
  static void SetBool(const std::string& key, bool value);
  // Any non-zero integer under the key reads as true.
  static bool GetBool(const std::string& key, bool defaultValue);
};

}  // namespace game
