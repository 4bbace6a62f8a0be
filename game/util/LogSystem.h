#pragma once
// Log lines wrapped in the console's colour markup; every line goes out at information level.
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>

namespace game {

class LogSystem {
 public:
  static void LogByColor(std::string_view text, std::string_view color);
  static void LogSuccess(std::string_view text) { LogByColor(text, "green"); }
  static void LogWarning(std::string_view text) { LogByColor(text, "yellow"); }
  static void LogError(std::string_view text) { LogByColor(text, "red"); }
  // Any value with a text form.
  template <class T>
  static void LogError(const T& value) {
    std::ostringstream s;
    s << value;
    LogError(std::string_view(s.str()));
  }
  // Four lines: the message, and where it was called from.
#if defined(__cpp_lib_source_location)
  static void ShowCallerInfo(std::string_view message, std::source_location where = std::source_location::current());
#else
  // A standard library whose source_location this compiler cannot build (libstdc++ 12 read by
  // clang 14, as the static checks read it) gets the compiler's own call-site builtins.
  static void ShowCallerInfo(std::string_view message, const char* memberName = __builtin_FUNCTION(),
                             const char* sourceFilePath = __builtin_FILE(), int sourceLineNumber = __builtin_LINE()) {
    ShowCallerInfo(message, std::string_view(memberName), std::string_view(sourceFilePath), sourceLineNumber);
  }
#endif
  static void ShowCallerInfo(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                             int sourceLineNumber);
};

}  // namespace game
