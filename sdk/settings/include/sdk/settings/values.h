#pragma once
// The text forms of a setting's value, the same whether it came from the file or the variable.
#include <string>

namespace sdk::settings {

// Without leading and trailing spaces, tabs and line ends.
std::string Trim(const std::string& s);

// A whole decimal number in [lo, hi], spaces around it allowed; `out` is set only on success.
bool ParseInt(const std::string& text, int lo, int hi, int& out);

// "N" (min = max = N) or "MIN-MAX" with MIN <= MAX, each in [lo, hi]; the outputs are set
// only on success.
bool ParseRange(const std::string& text, int lo, int hi, int& outMin, int& outMax);

}  // namespace sdk::settings
