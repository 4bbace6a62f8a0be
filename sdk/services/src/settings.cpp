// The stand-in's settings: the file (JSON) and the variable (key=value pairs separated by
// commas) share one vocabulary.
#include <string>
#include <vector>

#include "appservices/app.h"
#include "sdk/settings/problems.h"
#include "sdk/settings/sources.h"
#include "sdk/settings/values.h"

namespace appservices {
namespace {

// Bounds both ends of the latency range. The message in Apply repeats the number as text, so the
// two must change together.
constexpr int kMaxLatencyMs = 60000;

struct StatusName {
  const char* name;
  DependencyStatus status;
};
// Matched exactly, so case counts: "Available" is refused. The message in Apply lists the names
// again, and a new entry has to be added there too.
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

}  // namespace

// Key and value are trimmed first, so " latency-ms = 50-200 " is accepted from either source. A
// rejected value leaves the field as it was and adds one problem.
void ServicesSettings::Apply(const std::string& rawKey, const std::string& value, std::vector<std::string>& problems) {
  const std::string key = sdk::settings::Trim(rawKey);
  const std::string v = sdk::settings::Trim(value);
  auto bad = [&](const std::string& expected) { problems.push_back(sdk::settings::BadValue(key, v, expected)); };
  if (key == "dependency-status") {
    for (const auto& n : kStatusNames)
      if (v == n.name) {
        dependencyStatus = n.status;
        return;
      }
    bad("available, disabled, invalid, missing, permission, update-required, updating or other");
  } else if (key == "latency-ms") {
    // "50-200" sets the fields to 50 and 200, "80" sets both to 80, while "200-50" and "70000"
    // change neither. The minimum thus stays at or below the maximum, which the uniform
    // distribution that draws the latency requires.
    if (!sdk::settings::ParseRange(v, 0, kMaxLatencyMs, latencyMinMs, latencyMaxMs))
      bad("milliseconds as N or MIN-MAX (0 to 60000)");
  } else {
    problems.push_back(sdk::settings::UnknownKey(key));
  }
}

ServicesSettings ServicesSettings::Parse(const std::string& fileText, const std::string& variable,
                                         std::vector<std::string>& problems) {
  // Starts from the defaults, and Apply overwrites single fields as keys arrive. The file is
  // handed over first, so a valid value in the variable replaces the file's.
  ServicesSettings s;
  sdk::settings::ReadSources(
      ServicesSimulator::kSettingsFile, fileText, ServicesSimulator::kVariable, variable,
      [&s](const std::string& key, const std::string& value, std::vector<std::string>& p) { s.Apply(key, value, p); },
      problems);
  return s;
}

const char* DependencyStatusName(DependencyStatus status) {
  // Without a default label, a compiler that checks enum switches can warn about a status left out
  // here; the return after the switch covers values outside the enumerators.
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
