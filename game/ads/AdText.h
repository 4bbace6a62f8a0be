#pragma once
// Numbers in the ad log lines, in their shortest round-trip form ("12.5", "10", not "12.500000").
#include <charconv>
#include <string>

namespace game::adtext {

template <class T>
std::string Number(T value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

}  // namespace game::adtext
