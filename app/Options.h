#pragma once
// The executable's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  long long frames = 0;     // 0: no frame limit
  double seconds = 0;       // 0: no time limit (the clock, paused time included)
  float fixedDt = 0;        // > 0: every frame advances by this many seconds
  std::string dataDir;      // empty: the default data folder
  std::string sceneFile;    // empty: boot from build index 0
  std::string logFile;      // empty: standard error only
  std::string openYard;     // a yard file to import into the save slots and load
  bool freshPrefs = false;  // stored preferences in memory only: nothing read or written
  std::optional<std::uint32_t> seed;
  std::optional<std::uint32_t> monkey;  // the seed of the monkey's random touches
  int monkeyCycles = 0;                 // resets and home-and-play cycles the monkey plays first
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage(const std::string& program);

}  // namespace app
