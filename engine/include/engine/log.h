#pragma once
// The engine's log: information, warning and error lines. Every line goes to standard error
// (unless quietened) and into a bounded in-memory record that tests read. Thread-safe: SDK
// callbacks on worker threads may log.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // A line is kept and shown as printable text: control characters, line breaks and bytes
  // that are not UTF-8 are written as \xNN.
  static void Write(LogLevel level, std::string_view text);

  // A copy of the recorded lines, oldest first (at most kCapacity are kept).
  static std::vector<LogEntry> Entries();
  static std::size_t Count(LogLevel level);
  // True when any recorded line contains `needle`.
  static bool Contains(std::string_view needle);
  static void Clear();
  // Echo to standard error; on by default, RY_LOG_QUIET=1 turns it off.
  static void SetEcho(bool echo);
  // Lines are also appended to this file when set (the game's log file). False when the file
  // cannot be opened for appending (no file is written then); an empty path stops the file.
  static bool SetFile(const std::string& path);

  static constexpr std::size_t kCapacity = 4096;
};

}  // namespace engine
