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
  static void ShowCallerInfo(std::string_view message, std::source_location where = std::source_location::current());
  static void ShowCallerInfo(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                             int sourceLineNumber);
};

}  // namespace game
