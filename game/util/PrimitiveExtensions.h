#pragma once
#include <cstdint>

namespace game {

class PrimitiveExtensions {
 public:
  // `value` rounded towards zero to a multiple of 10^digit: 1234 at digit 2 is 1200, -1234 is
  // -1200. A power that does not fit an int gives 0; a negative digit leaves the value as it is.
  static int FloorTo(int value, int digit) {
    if (digit <= 0) return value;
    std::int64_t p = 1;
    for (int i = 0; i < digit; ++i) {
      p *= 10;
      if (p > INT32_MAX) return 0;
    }
    return static_cast<int>(value / p * p);
  }
};

}  // namespace game
