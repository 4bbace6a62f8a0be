#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"
#include "engine/application.h"
#include "engine/context.h"
#include "engine/log.h"

using namespace engine;
using testing_support::TempDir;

namespace {

TEST(Prefs, ValuesSurviveARestartWithTheirTypes) {
  TempDir dir;
  std::string path = dir.str() + "/prefs.json";
  {
    PrefsStore p(path);
    p.SetInt("Born", 1);
    p.SetFloat("VolumeNormal", 1.0f);
    p.SetString("LanguageID", "Japanese");
    ASSERT_TRUE(p.Save());
  }
  PrefsStore q(path);
  EXPECT_EQ(q.GetInt("Born"), 1);
  EXPECT_FLOAT_EQ(q.GetFloat("VolumeNormal", 0.5f), 1.0f);
  EXPECT_EQ(q.GetString("LanguageID", "English"), "Japanese");
  EXPECT_EQ(q.GetInt("VolumeNormal", -1), -1);  // a float key does not read as an integer
  EXPECT_EQ(q.GetString("Missing", "English"), "English");
}

TEST(Prefs, CorruptFileGivesDefaultsOnceAndIsKeptAsideAtTheNextWrite) {
  // Numbers that would not read back as written: a float beyond float range (saved as null)
  // and a whole number that would wrap to -1.
  for (const char* bad : {"{not json", "[1, 2]", "{\"a\": [1]}", "{\"a\": 1e999}", "\xff\xfe", "{\"a\": 1e39}",
                          "{\"a\": 18446744073709551615}"}) {
    TempDir dir;
    std::string file = dir.Write("prefs.json", bad);
    Log::Clear();
    PrefsStore p(file);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << bad;
    EXPECT_EQ(p.GetInt("Born", 5), 5);
    EXPECT_TRUE(p.Save());  // nothing changed: nothing written
    EXPECT_EQ(dir.Read("prefs.json"), bad);
    p.SetInt("Born", 1);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(PrefsStore(file).GetInt("Born"), 1);
    EXPECT_EQ(dir.Read("prefs.json.bad"), bad) << "the player's file is not lost";
  }
}

// A FIFO would block the start, a device would never end, and a folder the user may not read
// (left by a run with sudo) used to throw: each gives defaults and one warning, and stays.
TEST(Prefs, AFileThatCannotBeReadIsLeftAlone) {
  {
    TempDir dir;
    std::string fifo = dir.str() + "/prefs.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Log::Clear();
    PrefsStore p(fifo);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    p.SetInt("Born", 1);
    EXPECT_FALSE(p.Save());
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2u) << "one warning for the refused save, not one a try";
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
  {
    TempDir dir;
    PrefsStore big(dir.Write("prefs.json", "{\"a\": \"" + std::string(2 << 20, 'x') + "\"}"));
    EXPECT_EQ(big.GetInt("a", 7), 7);
  }
  // Root may read any folder, so the reader runs as an ordinary user in a child process.
  TempDir dir;
  std::string folder = dir.str() + "/ragdoll-yard";
  std::filesystem::create_directory(folder);
  std::string file = folder + "/prefs.json";
  std::ofstream(file) << "{\"Born\": 1}";
  ::chmod(dir.str().c_str(), 0755);
  ::chmod(folder.c_str(), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetEcho(false);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    Log::Clear();
    PrefsStore p(file);
    if (Log::Count(LogLevel::Warning) != 1 || p.GetInt("Born", 5) != 5) ::_exit(11);
    p.SetInt("Born", 0);
    ::_exit(p.Save() ? 12 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(folder.c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status)) << "the reader crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user to switch to, 11 not defaults with a warning, 12 saved";
  EXPECT_EQ(PrefsStore(file).GetInt("Born"), 1);
}

TEST(Prefs, FailedWriteKeepsTheOldFileAndLogsTheCause) {
  TempDir dir;
  std::string path = dir.str() + "/prefs.json";
  PrefsStore p(path);
  p.SetInt("Rate", 1);
  ASSERT_TRUE(p.Save());
  std::string before = dir.Read("prefs.json");
  // A folder where the temporary file should go makes the write fail.
  std::filesystem::create_directory(path + ".tmp" + std::to_string(::getpid()));
  p.SetInt("Rate", 0);
  Log::Clear();
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(Log::Contains("Stored preferences were not saved"));
  EXPECT_EQ(dir.Read("prefs.json"), before);
  // The end-of-frame write does not retry every frame after a failure.
  Log::Clear();
  p.SaveIfChanged();
  p.SaveIfChanged();
  EXPECT_LE(Log::Count(LogLevel::Error), 1u);
}

TEST(Prefs, ContextWritesChangesAtTheEndOfTheFrame) {
  TempDir dir;
  std::string path = dir.str() + "/p.json";
  Context ctx({dir.str(), path, 1});
  PlayerPrefs::SetString("LanguageID", "French");
  EXPECT_FALSE(std::filesystem::exists(path));
  ctx.Step(0.02f);
  EXPECT_EQ(PrefsStore(path).GetString("LanguageID"), "French");
}

TEST(Randomness, SeededSourcesRepeatAndRangesHoldTheirBounds) {
  RandomSource a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 10), b.Range(0, 10));
  RandomSource r(7);
  for (int i = 0; i < 1000; ++i) {
    int v = r.Range(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
    float f = r.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    EXPECT_LE(r.insideUnitSphere().SqrMagnitude(), 1.0f);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Platform, DeviceIdIsStableAndDoesNotExposeTheMachineId) {
  std::string id = Application::deviceUniqueIdentifier();
  EXPECT_EQ(id, Application::deviceUniqueIdentifier());
  EXPECT_EQ(id.size(), 32u);
  std::ifstream in("/etc/machine-id");
  std::string raw;
  if (in && std::getline(in, raw) && !raw.empty()) {
    EXPECT_EQ(id.find(raw.substr(0, 8)), std::string::npos);
  }
}

TEST(Platform, OpenURLAcceptsOnlyWebAndStoreAddresses) {
  Application::SetOpenURLEnabled(false);
  EXPECT_TRUE(Application::OpenURL("market://details?id=com.ragdollyard.sandbox"));
  EXPECT_EQ(Application::lastOpenedURL(), "market://details?id=com.ragdollyard.sandbox");
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Application::OpenURL("https://x.example/a b"));
  EXPECT_FALSE(Application::OpenURL("--help"));
}

}  // namespace
