/*
 * Turns setting texts into bounded integers: ParseInt demands that the whole trimmed text is one
 * number, and ParseRange applies it to one or both ends.
 */
#include "sdk/settings/values.h"

#include <cerrno>
#include <cstdlib>

namespace sdk::settings {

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
  // strtol signals overflow through errno but does not clear it, so an older error would otherwise
  // refuse a good number.
  errno = 0;
  long v = std::strtol(t.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseRange(const std::string& text, int lo, int hi, int& outMin, int& outMax) {
  const std::string v = Trim(text);
  // From the second character on, so a leading minus reads as a sign (and is then refused).
  auto dash = v.find('-', 1);
  int a = 0, b = 0;
  // "50-200" splits at index 2; "80" has no dash, so the comma expression copies a into b.
  bool ok = dash == std::string::npos
                ? ParseInt(v, lo, hi, a) && (b = a, true)
                : ParseInt(v.substr(0, dash), lo, hi, a) && ParseInt(v.substr(dash + 1), lo, hi, b) && a <= b;
  if (!ok) return false;
  outMin = a;
  outMax = b;
  return true;
}

}  // namespace sdk::settings
