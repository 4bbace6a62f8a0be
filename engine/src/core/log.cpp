#include "engine/log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> entries;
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

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.entries.size() >= kCapacity) s.entries.pop_front();
  s.entries.push_back({level, std::string(text)});
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  if (s.file.is_open()) {
    s.file << Prefix(level) << text << '\n';
    s.file.flush();
  }
}

std::vector<LogEntry> Log::Entries() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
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

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

}  // namespace engine
