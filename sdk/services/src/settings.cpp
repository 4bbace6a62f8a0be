// The stand-in's settings: the file (JSON) and the variable (key=value pairs separated by
// commas) share one vocabulary.
#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "appservices/app.h"

namespace appservices {
namespace {

constexpr int kMaxLatencyMs = 60000;

struct StatusName {
  const char* name;
  DependencyStatus status;
};
constexpr StatusName kStatusNames[] = {
    {"available", DependencyStatus::Available},
    {"disabled", DependencyStatus::UnavailableDisabled},
    {"invalid", DependencyStatus::UnavailableInvalid},
    {"missing", DependencyStatus::UnavailableMissing},
    {"permission", DependencyStatus::UnavailablePermission},
    {"update-required", DependencyStatus::UnavailableUpdaterequired},
    {"updating", DependencyStatus::UnavailableUpdating},
    {"other", DependencyStatus::UnavailableOther},
};

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool ParseInt(const std::string& text, int lo, int hi, int& out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(t.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

std::string AsText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_array() && v.size() == 2) return AsText(v[0]) + "-" + AsText(v[1]);
  return v.dump();
}

}  // namespace

void ServicesSettings::Apply(const std::string& rawKey, const std::string& value, std::vector<std::string>& problems) {
  const std::string key = Trim(rawKey);
  const std::string v = Trim(value);
  auto bad = [&](const std::string& expected) {
    problems.push_back("'" + key + "' = '" + v + "' is not " + expected + "; the default is kept");
  };
  if (key == "dependency-status") {
    for (const auto& n : kStatusNames)
      if (v == n.name) {
        dependencyStatus = n.status;
        return;
      }
    bad("available, disabled, invalid, missing, permission, update-required, updating or other");
  } else if (key == "latency-ms") {
    auto dash = v.find('-', 1);
    int lo = 0, hi = 0;
    bool ok = dash == std::string::npos ? ParseInt(v, 0, kMaxLatencyMs, lo) && (hi = lo, true)
                                        : ParseInt(v.substr(0, dash), 0, kMaxLatencyMs, lo) &&
                                              ParseInt(v.substr(dash + 1), 0, kMaxLatencyMs, hi) && lo <= hi;
    if (ok) {
      latencyMinMs = lo;
      latencyMaxMs = hi;
    } else {
      bad("milliseconds as N or MIN-MAX (0 to 60000)");
    }
  } else {
    problems.push_back("unknown key '" + key + "' is ignored");
  }
}

ServicesSettings ServicesSettings::Parse(const std::string& fileText, const std::string& variable,
                                         std::vector<std::string>& problems) {
  ServicesSettings s;
  const std::string file = ServicesSimulator::kSettingsFile;
  const std::string var = ServicesSimulator::kVariable;
  if (!Trim(fileText).empty()) {
    nlohmann::json doc = nlohmann::json::parse(fileText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      problems.push_back(file + " is not a JSON object; it is ignored");
    } else {
      for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::vector<std::string> p;
        s.Apply(it.key(), AsText(it.value()), p);
        for (auto& line : p) problems.push_back(file + ": " + line);
      }
    }
  }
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
        s.Apply(pair.substr(0, eq), pair.substr(eq + 1), p);
      for (auto& line : p) problems.push_back(var + ": " + line);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return s;
}

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

}  // namespace appservices
