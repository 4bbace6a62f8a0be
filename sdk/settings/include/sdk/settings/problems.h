#pragma once
// The wording of a rejected setting, so every stand-in reports problems alike.
#include <string>

namespace sdk::settings {

// "'key' = 'value' is not <expected>; the default is kept"
std::string BadValue(const std::string& key, const std::string& value, const std::string& expected);

// "unknown key 'key' is ignored"
std::string UnknownKey(const std::string& key);

}  // namespace sdk::settings
