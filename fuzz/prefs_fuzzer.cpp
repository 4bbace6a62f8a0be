// The stored preferences file (prefs.json) on arbitrary bytes. Every input must end as values
// or as the defaults with a warning, never as an escaped exception or undefined behaviour.
// Whatever was read survives a save and a read unchanged and without a warning, and a corrupt
// file is kept aside, never written over.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"

namespace {

std::string g_dir;

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the store's values to its file, changed or not.
bool SaveAll(engine::PrefsStore& p) {
  const std::string key(1, '\x01');
  const bool had = p.HasKey(key);
  const std::string kept = p.GetString(key);
  p.SetString(key, "");
  if (had)
    p.SetString(key, kept);
  else
    p.DeleteKey(key);
  return p.Save();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  // Every save syncs its file; in memory that costs nothing.
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/ry-prefs-fuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  g_dir = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  struct Cleanup {
    ~Cleanup() {
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(g_dir, ec)) std::filesystem::remove(entry, ec);
      engine::Log::Clear();
    }
  } cleanup;
  const std::string path = g_dir + "/prefs.json";
  WriteBytes(path, data, size);
  engine::Log::Clear();
  engine::PrefsStore first(path);
  const bool warned = engine::Log::Count(engine::LogLevel::Warning) > 0;
  if (!SaveAll(first)) __builtin_trap();
  // A file that did not read is kept aside as it was.
  if (warned && ReadBytes(path + ".bad") != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
  const std::string saved = ReadBytes(path);
  engine::Log::Clear();
  engine::PrefsStore second(path);
  if (engine::Log::Count(engine::LogLevel::Warning) != 0) __builtin_trap();
  if (!SaveAll(second) || ReadBytes(path) != saved) __builtin_trap();
  return 0;
}
