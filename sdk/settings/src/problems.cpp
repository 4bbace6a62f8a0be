/*
 * Builds the messages for rejected settings, quoting key and value exactly as the caller passes
 * them in.
 */
#include "sdk/settings/problems.h"

namespace sdk::settings {

std::string BadValue(const std::string& key, const std::string& value, const std::string& expected) {
  return "'" + key + "' = '" + value + "' is not " + expected + "; the default is kept";
}

std::string UnknownKey(const std::string& key) { return "unknown key '" + key + "' is ignored"; }

}  // namespace sdk::settings
