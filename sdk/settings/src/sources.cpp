#include "sdk/settings/sources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "sdk/settings/values.h"

namespace sdk::settings {
namespace {

// A JSON value in the variable's text form, so both sources go through one parser. (A boolean
// dumps as "true" or "false", which the value forms read.)
std::string AsText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_array() && v.size() == 2) return AsText(v[0]) + "-" + AsText(v[1]);
  return v.dump();
}

// A settings file is a flat object of short values; anything nested deeper than this is not
// one, and would only feed the recursive walks of the value forms.
constexpr int kMaxNesting = 16;

// The deepest nesting of arrays and objects in a JSON text, counted without parsing it (so a
// hostile file cannot exhaust the stack before it is refused).
int NestingOf(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

void ReadFile(const std::string& name, const std::string& text, const ApplyKey& apply,
              std::vector<std::string>& problems) {
  if (Trim(text).empty()) return;
  if (NestingOf(text) > kMaxNesting) {
    problems.push_back(name + " is nested more than " + std::to_string(kMaxNesting) + " levels deep; it is ignored");
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problems.push_back(name + " is not a JSON object; it is ignored");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    std::vector<std::string> p;
    apply(it.key(), AsText(it.value()), p);
    for (auto& line : p) problems.push_back(name + ": " + line);
  }
}

void ReadVariable(const std::string& name, const std::string& variable, const ApplyKey& apply,
                  std::vector<std::string>& problems) {
  std::size_t start = 0;
  while (start <= variable.size()) {
    std::size_t comma = variable.find(',', start);
    std::string pair = Trim(variable.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!pair.empty()) {
      std::vector<std::string> p;
      auto eq = pair.find('=');
      if (eq == std::string::npos)
        p.push_back("'" + pair + "' is not key=value; it is ignored");
      else
        apply(pair.substr(0, eq), pair.substr(eq + 1), p);
      for (auto& line : p) problems.push_back(name + ": " + line);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

}  // namespace

void ReadSources(const std::string& fileName, const std::string& fileText, const std::string& variableName,
                 const std::string& variable, const ApplyKey& apply, std::vector<std::string>& problems) {
  std::vector<std::string> found;
  ReadFile(fileName, fileText, apply, found);
  ReadVariable(variableName, variable, apply, found);
  // Each problem becomes a warning; a file of ten thousand bad keys is worth ten and a count.
  constexpr std::size_t kShown = 10;
  const std::size_t more = found.size() > kShown ? found.size() - kShown : 0;
  found.resize(found.size() - more);
  if (more > 0) found.push_back("... and " + std::to_string(more) + " more problems like these");
  problems.insert(problems.end(), found.begin(), found.end());
}

}  // namespace sdk::settings
