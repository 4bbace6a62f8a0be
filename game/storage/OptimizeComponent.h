#pragma once
// Joins pieces of text through one reused builder, so that building paths and hash inputs does
// not allocate a fresh buffer each time. The builder is per thread and cleared at the start of
// every call; each call returns its own copy of the result.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

class OptimizeComponent {
 public:
  // The text forms of all pieces, in order, without separators. Pieces may be texts,
  // characters, booleans ("true"/"false") and numbers (decimal; floating point in the
  // shortest form that reads back the same).
  template <class... Pieces>
  static std::string GetStringOptimize(const Pieces&... pieces) {
    std::string& b = Builder();
    (Append(b, pieces), ...);
    return b;
  }
  // All texts, in order, without separators.
  static std::string GetStringOptimize(const std::vector<std::string>& stringArr);

  // `_builder` + ", " + `_str`.
  static std::string AddStringOptimize(std::string_view _builder, std::string_view _str);
  // `_builder` + `_str`.
  static std::string AddString(std::string_view _builder, std::string_view _str);

 private:
  // Cleared on every call.
  static std::string& Builder();

  template <class T>
  static void Append(std::string& b, const T& piece) {
    if constexpr (std::is_same_v<T, bool>) {
      b += piece ? "true" : "false";
    } else if constexpr (std::is_same_v<T, char>) {
      b += piece;
    } else if constexpr (std::is_arithmetic_v<T>) {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, piece);
      b.append(buf, r.ptr);
    } else {
      static_assert(std::is_convertible_v<const T&, std::string_view>,
                    "a piece must be a text, a character, a boolean or a number");
      b += std::string_view(piece);
    }
  }
};

}  // namespace game
