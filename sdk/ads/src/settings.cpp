// The stand-in's settings: one vocabulary for the file (JSON) and the variable (key=value
// pairs separated by commas).
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "mobileads/simulator.h"
#include "sdk/settings/problems.h"
#include "sdk/settings/sources.h"
#include "sdk/settings/values.h"

namespace mobileads {
namespace {

using sdk::settings::ParseInt;
using sdk::settings::Trim;

// Apply repeats these two bounds as text in its messages, "0 to 60000" and "0 to 600", so change
// them together.
constexpr int kMaxLatencyMs = 60000;
constexpr float kMaxSeconds = 600;

bool ParseSeconds(const std::string& text, float& out) {
  std::string t = Trim(text);
  // strtod turns an empty string into 0 with end at the terminator, so without this check a blank
  // value would pass as zero seconds.
  if (t.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it; a leftover value would reject good
  // input.
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  // "5s" fails because end stops at the s, and "1e999" because errno is ERANGE. NaN needs
  // isfinite, since it compares false against both bounds. out is written after these checks, so a
  // rejected value leaves the setting as it was.
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
  out = static_cast<float>(v);
  return true;
}

bool ParseBool(const std::string& text, bool& out) {
  std::string t = Trim(text);
  if (t == "on" || t == "true" || t == "yes" || t == "1") {
    out = true;
    return true;
  }
  if (t == "off" || t == "false" || t == "no" || t == "0") {
    out = false;
    return true;
  }
  return false;
}

}  // namespace

void SimSettings::Apply(const std::string& rawKey, const std::string& value, std::vector<std::string>& problems) {
  const std::string key = Trim(rawKey);
  auto bad = [&](const std::string& expected) {
    problems.push_back(sdk::settings::BadValue(key, Trim(value), expected));
  };
  if (key == "fill") {
    std::string v = Trim(value);
    if (v == "always")
      fill = Fill::Always;
    else if (v == "never")
      fill = Fill::Never;
    else if (v == "fail-first")
      fill = Fill::FailFirst;
    else
      bad("always, never or fail-first");
  } else if (key == "fail-first") {
    int n = 0;
    if (ParseInt(value, 0, 1000000, n)) {
      // The count alone turns the mode on: "fail-first=2" needs no "fill=fail-first" beside it. A
      // "fill=always" applied later still wins and leaves the count unused.
      failFirst = n;
      fill = Fill::FailFirst;
    } else {
      bad("a count of requests");
    }
  } else if (key == "latency-ms") {
    if (!sdk::settings::ParseRange(value, 0, kMaxLatencyMs, latencyMinMs, latencyMaxMs))
      bad("milliseconds as N or MIN-MAX (0 to 60000)");
  } else if (key == "full-screen") {
    if (!ParseBool(value, fullScreen)) bad("on or off");
  } else if (key == "full-screen-seconds") {
    if (!ParseSeconds(value, fullScreenSeconds)) bad("seconds (0 to 600)");
  } else if (key == "close-button-seconds") {
    if (!ParseSeconds(value, closeButtonSeconds)) bad("seconds (0 to 600)");
  } else {
    problems.push_back(sdk::settings::UnknownKey(key));
  }
}

// Starts from the defaults and applies the pairs in the order ReadSources hands them over, so a
// later valid value replaces an earlier one.
SimSettings SimSettings::Parse(const std::string& fileText, const std::string& variable,
                               std::vector<std::string>& problems) {
  SimSettings s;
  sdk::settings::ReadSources(
      Simulator::kSettingsFile, fileText, Simulator::kVariable, variable,
      [&s](const std::string& key, const std::string& value, std::vector<std::string>& p) { s.Apply(key, value, p); },
      problems);
  return s;
}

}  // namespace mobileads
