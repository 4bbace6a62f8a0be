/*
 * Keeps a bounded history of log lines in memory and copies each new line to stderr and, if one is
 * set, to a file. The level functions all go through Write, which makes the text printable before
 * it is stored or shown, so the queries see the escaped form and not what the caller passed. One
 * LogState holds the history, the echo switch and the open file, and its mutex is held wherever
 * they are used.
 */
#include "engine/log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> entries;
  // Echo is on unless RY_LOG_QUIET begins with '1'. The variable is read once, when the state is
  // first built; SetEcho can change the switch later.
  bool echo = [] {
    const char* q = std::getenv("RY_LOG_QUIET");
    return !(q && q[0] == '1');
  }();
  std::ofstream file;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging works during shutdown
  return *state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}

// A line as it may be shown: bytes that are not printable text (control characters, line
// breaks, broken UTF-8 from a corrupt file) become \xNN, so outside data can neither forge
// log lines nor garble a terminal.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto escape = [&out](unsigned char b) {
    static const char* hex = "0123456789abcdef";
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 15];
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if ((b < 0x20 && b != '\t') || b == 0x7f)
        escape(b);
      else
        out += static_cast<char>(b);
      ++i;
      continue;
    }
    // The length a well-formed sequence starting with b has, and the range of its second byte
    // (which rules out overlong forms, surrogates and values past U+10FFFF).
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xbf;
    if (b >= 0xc2 && b <= 0xdf) {
      n = 2;
    } else if (b >= 0xe0 && b <= 0xef) {
      n = 3;
      if (b == 0xe0) lo = 0xa0;
      if (b == 0xed) hi = 0x9f;
    } else if (b >= 0xf0 && b <= 0xf4) {
      n = 4;
      if (b == 0xf0) lo = 0x90;
      if (b == 0xf4) hi = 0x8f;
    }
    // n is still 0 for a byte that cannot start a sequence, such as a stray 0x80. The size test
    // keeps a sequence cut off by the end of the text from being read past it.
    bool ok = n > 0 && i + n <= text.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xbf);
    }
    if (ok) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      // Only the first byte is escaped and the scan goes on at the next one, so text after a
      // broken byte survives: c3 41 gives \xc3 and then A.
      escape(b);
      ++i;
    }
  }
  return out;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view raw) {
  const std::string line = Printable(raw);
  const std::string_view text = line;
  LogState& s = State();
  // The mutex is not recursive, so nothing called while it is held may log.
  std::lock_guard lock(s.mutex);
  // The oldest entry makes way for the new one, so Count and Contains know only the latest
  // kCapacity lines.
  if (s.entries.size() >= kCapacity) s.entries.pop_front();
  s.entries.push_back({level, line});
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  if (s.file.is_open()) {
    s.file << Prefix(level) << text << '\n';
    // Flushed after each line, so the last lines before a crash of the process are already handed
    // to the system.
    s.file.flush();
  }
}

std::vector<LogEntry> Log::Entries() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // A copy, so the caller can go through it after the lock is gone.
  return {s.entries.begin(), s.entries.end()};
}

std::size_t Log::Count(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::size_t n = 0;
  for (auto& e : s.entries) n += e.level == level;
  return n;
}

bool Log::Contains(std::string_view needle) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& e : s.entries)
    if (e.text.find(needle) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.entries.clear();
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed even if the new one then fails to open, so false means that file
  // logging is now off. An empty path just turns it off.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

}  // namespace engine
