#pragma once
// The two places a stand-in's settings come from, in the order that lets the variable win:
// the file (a JSON object) first, then the variable (key=value pairs separated by commas).
#include <functional>
#include <string>
#include <vector>

namespace sdk::settings {

// Sets one key from its text form, adding a line to `problems` for a bad key or value.
using ApplyKey =
    std::function<void(const std::string& key, const std::string& value, std::vector<std::string>& problems)>;

// Hands every key of `fileText`, then of `variable`, to `apply`. A JSON value reaches it in the
// variable's text form (a string as is, a two-element array as "A-B", anything else as JSON).
// Each problem is prefixed with the name of the source it came from; a file that is not a JSON
// object and a pair without '=' are reported and skipped. Blank file text and empty pairs are
// not problems. Past ten problems, one line counts the rest.
void ReadSources(const std::string& fileName, const std::string& fileText, const std::string& variableName,
                 const std::string& variable, const ApplyKey& apply, std::vector<std::string>& problems);

}  // namespace sdk::settings
