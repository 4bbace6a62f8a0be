#pragma once
// Shared by the storage tests: a scratch persistent data folder for each test, and small file
// and process helpers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "storage/RuntimeStorageData.h"

namespace game::storage_test {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string MakeTempFolder(const char* stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  char* made = ::mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  return pattern;
}

// Runs a shell command; its exit status and standard output.
struct CommandResult {
  int status = -1;
  std::string out;
};
inline CommandResult RunCommand(const std::string& command) {
  CommandResult r;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Each test gets its own persistent data folder; the store's paths are recomputed for it and
// the records are reset, so no test sees another's files or state.
class ScratchStore : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("RY_PERSISTENT_DIR")) previous_ = old;
    folder_ = MakeTempFolder("ry-store");
    ::setenv("RY_PERSISTENT_DIR", folder_.c_str(), 1);
    RuntimeStorageData::ResetPaths();
    RuntimeStorageData::Sound.reset();
    RuntimeStorageData::Player.reset();
    engine::Log::Clear();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    if (previous_)
      ::setenv("RY_PERSISTENT_DIR", previous_->c_str(), 1);
    else
      ::unsetenv("RY_PERSISTENT_DIR");
    RuntimeStorageData::ResetPaths();
    RuntimeStorageData::Sound.reset();
    RuntimeStorageData::Player.reset();
  }

  std::string SoundPath() const { return RuntimeStorageData::GetPath(RuntimeStorageData::DATATYPE::SOUND); }
  std::string PlayerPath() const { return RuntimeStorageData::GetPath(RuntimeStorageData::DATATYPE::PLAYER); }
  std::size_t FileCount() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_)) ++n;
    return n;
  }

  std::string folder_;
  std::optional<std::string> previous_;
};

}  // namespace game::storage_test
