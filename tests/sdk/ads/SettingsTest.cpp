#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"
#include "engine/log.h"
#include "mobileads/simulator.h"

using mobileads::SimSettings;

namespace {

// One row of the table: the two input texts, then the settings and the number of problems expected
// from them.
struct Case {
  const char* name;
  const char* file;
  const char* variable;
  SimSettings::Fill fill;
  int failFirst;
  int latencyMin, latencyMax;
  bool fullScreen;
  float fullScreenSeconds;
  std::size_t problems;
};

}  // namespace

TEST(StandInSettings, FileAndVariable) {
  // Rows take the fail-first count and latencies from here when the input leaves them alone, so
  // changing those defaults needs no edit. Fill, full screen and the 5 seconds are written out and
  // would need one.
  const SimSettings d;
  // A problem is counted per rejected entry, and the remaining entries still apply. The bad-values
  // row has 4: an unknown fill word, a latency range running from 30 down to 10, "maybe" for a
  // switch and a count of -1. The variable wins key by key: 5-7 replaces the file's 10 to 20.
  const Case cases[] = {
      {"defaults", "", "", SimSettings::Fill::Always, d.failFirst, d.latencyMinMs, d.latencyMaxMs, true, 5, 0},
      {"never from the file", R"({"fill": "never"})", "", SimSettings::Fill::Never, d.failFirst, d.latencyMinMs,
       d.latencyMaxMs, true, 5, 0},
      {"fail-first count implies the mode", "", "fail-first=3", SimSettings::Fill::FailFirst, 3, d.latencyMinMs,
       d.latencyMaxMs, true, 5, 0},
      {"variable overrides file", R"({"fill": "never", "latency-ms": [10, 20]})", "fill=always, latency-ms=5-7",
       SimSettings::Fill::Always, d.failFirst, 5, 7, true, 5, 0},
      {"single latency, full screen off", R"({"latency-ms": 40, "full-screen": false})", "full-screen-seconds=2.5",
       SimSettings::Fill::Always, d.failFirst, 40, 40, false, 2.5f, 0},
      {"bad values keep defaults", R"({"fill": "sometimes", "latency-ms": [30, 10]})",
       "full-screen=maybe,fail-first=-1", SimSettings::Fill::Always, d.failFirst, d.latencyMinMs, d.latencyMaxMs, true,
       5, 4},
      {"unknown keys and broken pairs", R"({"colour": "red"})", "nonsense,latency-ms=99999999",
       SimSettings::Fill::Always, d.failFirst, d.latencyMinMs, d.latencyMaxMs, true, 5, 3},
      {"malformed file is ignored, variable still read", "{fill: never", "fill=never", SimSettings::Fill::Never,
       d.failFirst, d.latencyMinMs, d.latencyMaxMs, true, 5, 1},
      {"a file that is not an object", "[1, 2]", "", SimSettings::Fill::Always, d.failFirst, d.latencyMinMs,
       d.latencyMaxMs, true, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each row, because the count is compared exactly.
    std::vector<std::string> problems;
    SimSettings s = SimSettings::Parse(c.file, c.variable, problems);
    EXPECT_EQ(s.fill, c.fill);
    EXPECT_EQ(s.failFirst, c.failFirst);
    EXPECT_EQ(s.latencyMinMs, c.latencyMin);
    EXPECT_EQ(s.latencyMaxMs, c.latencyMax);
    EXPECT_EQ(s.fullScreen, c.fullScreen);
    EXPECT_FLOAT_EQ(s.fullScreenSeconds, c.fullScreenSeconds);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

// The settings in force come from the configuration folder's file, read on first use, and
// each problem is a warning naming the key.
TEST(StandInSettings, ReadFromConfigFolderOnFirstUse) {
  testing_support::TempDir dir;
  dir.Write("mobile-ads.json", R"({"fill": "fail-first", "fail-first": 2, "full-screen": "sideways"})");
  const char* old = std::getenv("RY_CONFIG_DIR");
  // Copied at once, since setenv may invalidate the pointer getenv returned. After that old serves
  // just to tell whether the variable was set.
  std::string saved = old ? old : "";
  ::setenv("RY_CONFIG_DIR", dir.str().c_str(), 1);
  ::unsetenv("RY_MOBILE_ADS");
  engine::Log::Clear();
  // Reset makes the next settings() call read the folder again. It has to follow the environment
  // changes.
  mobileads::Simulator::Reset();
  SimSettings s = mobileads::Simulator::settings();
  EXPECT_EQ(s.fill, SimSettings::Fill::FailFirst);
  EXPECT_EQ(s.failFirst, 2);
  // "sideways" is rejected and the default stays, while the two good keys beside it apply: hence
  // exactly one warning.
  EXPECT_TRUE(s.fullScreen);
  EXPECT_TRUE(engine::Log::Contains("'full-screen' = 'sideways'"));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
  if (old)
    ::setenv("RY_CONFIG_DIR", saved.c_str(), 1);
  else
    ::unsetenv("RY_CONFIG_DIR");
  mobileads::Simulator::Reset();
}

// What lies in the configuration folder under the file's name may be anything: only a regular
// file of a settings file's size is read. A FIFO used to block the start, /dev/zero to eat
// memory without end; each now gives the defaults and one warning naming the file.
TEST(StandInSettings, OnlyARegularFileOfASaneSizeIsRead) {
  // Each make function puts something unusual at the given path. The lambdas capture nothing, so
  // they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  } cases[] = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"2 MiB of spaces around an object",
       [](const std::string& p) { std::ofstream(p) << std::string(2 << 20, ' ') << R"({"fill": "never"})"; }},
  };
  const char* old = std::getenv("RY_CONFIG_DIR");
  const std::string saved = old ? old : "";
  ::unsetenv("RY_MOBILE_ADS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder per row, as mkfifo, create_directory and create_symlink fail when the path
    // already exists.
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/mobile-ads.json";
    c.make(path);
    ::setenv("RY_CONFIG_DIR", dir.str().c_str(), 1);
    engine::Log::Clear();
    mobileads::Simulator::Reset();
    // The padded file says "never", so Always here shows that its content was not used.
    EXPECT_EQ(mobileads::Simulator::settings().fill, SimSettings::Fill::Always);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(engine::Log::Contains(path));
  }
  if (old)
    ::setenv("RY_CONFIG_DIR", saved.c_str(), 1);
  else
    ::unsetenv("RY_CONFIG_DIR");
  mobileads::Simulator::Reset();
}
