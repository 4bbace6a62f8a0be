// The stand-in's settings: one vocabulary for the file (JSON) and the variable (key=value
// pairs separated by commas).
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mobileads/simulator.h"

namespace mobileads {
namespace {

constexpr int kMaxLatencyMs = 60000;
constexpr float kMaxSeconds = 600;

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

bool ParseSeconds(const std::string& text, float& out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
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

// A JSON value in the variable's text form, so both sources go through one parser.
std::string AsText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_array() && v.size() == 2) return AsText(v[0]) + "-" + AsText(v[1]);
  return v.dump();
}

}  // namespace

void SimSettings::Apply(const std::string& rawKey, const std::string& value, std::vector<std::string>& problems) {
  const std::string key = Trim(rawKey);
  auto bad = [&](const std::string& expected) {
    problems.push_back("'" + key + "' = '" + Trim(value) + "' is not " + expected + "; the default is kept");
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
      failFirst = n;
      fill = Fill::FailFirst;
    } else {
      bad("a count of requests");
    }
  } else if (key == "latency-ms") {
    std::string v = Trim(value);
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
  } else if (key == "full-screen") {
    if (!ParseBool(value, fullScreen)) bad("on or off");
  } else if (key == "full-screen-seconds") {
    if (!ParseSeconds(value, fullScreenSeconds)) bad("seconds (0 to 600)");
  } else if (key == "close-button-seconds") {
    if (!ParseSeconds(value, closeButtonSeconds)) bad("seconds (0 to 600)");
  } else {
    problems.push_back("unknown key '" + key + "' is ignored");
  }
}

SimSettings SimSettings::Parse(const std::string& fileText, const std::string& variable,
                               std::vector<std::string>& problems) {
  SimSettings s;
  if (!Trim(fileText).empty()) {
    nlohmann::json doc = nlohmann::json::parse(fileText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      problems.push_back(std::string(Simulator::kSettingsFile) + " is not a JSON object; it is ignored");
    } else {
      for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::vector<std::string> p;
        s.Apply(it.key(), AsText(it.value()), p);
        for (auto& line : p) problems.push_back(std::string(Simulator::kSettingsFile) + ": " + line);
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
      for (auto& line : p) problems.push_back(std::string(Simulator::kVariable) + ": " + line);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return s;
}

}  // namespace mobileads
