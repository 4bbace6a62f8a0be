// A stored record that one stray byte, an editor or a wrong mode has touched must never be
// replaced by the default record at the next save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/log.h"
#include "storage/HashLib.h"
#include "storage/RuntimeStorageData.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using storage_test::ReadBytes;
using storage_test::WriteBytes;
using Store = storage_test::ScratchStore;

// Encodes in the order a read has to undo: Base64 over the JSON first, then the cipher. The tests
// can so store JSON of their own choosing that still deciphers.
std::string Enciphered(const std::string& json) { return HashLib::EncryptAndDeviceID(HashLib::Base64Encode(json)); }

const std::string kQuietSound = R"({"isSound":false,"isMusic":false,"isVibrate":true})";

// What editors and other systems do to a text file: each still reads as the stored record.
TEST_F(Store, ARecordWithWhiteSpaceReadsBackAndIsKept) {
  const std::string file = Enciphered(kQuietSound);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"trailing newline", file + "\n"},
      {"CRLF", file + "\r\n"},
      {"line break inside", file.substr(0, 10) + "\n" + file.substr(10)},
      {"wrapped at 8 with CRLF",
       [&] {
         std::string s;
         // substr clamps at the end, so a text of 20 characters gives pieces of 8, 8 and 4, each
         // followed by CRLF.
         for (std::size_t i = 0; i < file.size(); i += 8) s += file.substr(i, 8) + "\r\n";
         return s;
       }()},
  };
  for (const auto& [what, bytes] : cases) {
    WriteBytes(SoundPath(), bytes);
    RuntimeStorageData::ReadData();
    EXPECT_EQ(*RuntimeStorageData::Sound, (SoundSerializable{false, false, true})) << what;
    // The save writes from the record in memory, so the second read below shows that the rewritten
    // file holds the same values.
    ASSERT_TRUE(RuntimeStorageData::SaveAllData()) << what;
    EXPECT_FALSE(fs::exists(SoundPath() + ".bad")) << what;
    RuntimeStorageData::ReadData();
    EXPECT_EQ(*RuntimeStorageData::Sound, (SoundSerializable{false, false, true})) << what << ": saved back";
  }
}

TEST_F(Store, AnUndecodableRecordIsKeptAsideBeforeTheNextSave) {
  // The first case is no enciphered text at all; the other two decipher to well-formed JSON and
  // fail on one field. Their valid Id is dropped as well, since the whole record is expected to
  // equal the default.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"garbage", "%%% not a save %%%"},
      {"a field out of range", Enciphered(R"({"Id":"me","Gold":99999999999})")},
      {"a field of the wrong kind", Enciphered(R"({"Id":"me","IsAds":"no"})")},
  };
  for (const auto& [what, bytes] : cases) {
    // Without this the previous case's kept file would hold the name, and this one would go to a
    // numbered name instead.
    fs::remove(PlayerPath() + ".bad");
    WriteBytes(PlayerPath(), bytes);
    RuntimeStorageData::ReadData();
    EXPECT_EQ(*RuntimeStorageData::Player, PlayerSerializable{}) << what;
    EXPECT_EQ(ReadBytes(PlayerPath()), bytes) << what << ": reading changes nothing";

    // Cleared after the read, so the count below covers the save alone.
    engine::Log::Clear();
    ASSERT_TRUE(RuntimeStorageData::SaveAllData()) << what;
    EXPECT_EQ(ReadBytes(PlayerPath() + ".bad"), bytes) << what << ": the player's file is kept";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u) << what;
    EXPECT_TRUE(engine::Log::Contains("it is kept as " + PlayerPath() + ".bad")) << what;
    RuntimeStorageData::ReadData();
    EXPECT_EQ(*RuntimeStorageData::Player, PlayerSerializable{}) << what << ": the new file reads";

    // The file now on disk reads well, so a second save has nothing to set aside and must not
    // warn.
    engine::Log::Clear();
    ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u) << what << ": kept aside once";
  }
}

TEST_F(Store, AnEarlierKeptFileIsNotOverwritten) {
  WriteBytes(SoundPath() + ".bad", "first");
  WriteBytes(SoundPath(), "second");
  RuntimeStorageData::ReadData();
  ASSERT_TRUE(RuntimeStorageData::SaveAllData());
  EXPECT_EQ(ReadBytes(SoundPath() + ".bad"), "first");
  EXPECT_EQ(ReadBytes(SoundPath() + ".bad.1"), "second");
}

// Mode 000, as after running the game once with sudo. Root may open any file, so the test
// reads and saves as an ordinary user in a child process.
TEST_F(Store, ARecordThatCannotBeOpenedIsLeftAlone) {
  const std::string bytes = Enciphered(kQuietSound);
  WriteBytes(SoundPath(), bytes);
  ::chmod(SoundPath().c_str(), 0);
  ::chmod(folder_.c_str(), 0777);
  // Dropping root cannot be undone, so only the child does it. It leaves through _exit, which
  // keeps it from running the fixture's TearDown and deleting the folder under the parent.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Log::SetEcho(false);
    // The group goes first, because after setuid the process may no longer change it. An ordinary
    // user skips both calls.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    RuntimeStorageData::ReadData();
    if (!(*RuntimeStorageData::Sound == SoundSerializable{})) ::_exit(11);
    engine::Log::Clear();
    if (RuntimeStorageData::SaveAllData()) ::_exit(12);  // not reported as saved
    if (engine::Log::Count(engine::LogLevel::Warning) != 1) ::_exit(13);
    // The log is not cleared in between, so a count still at 1 means the second refused save added
    // no warning.
    if (RuntimeStorageData::SaveAllData() || engine::Log::Count(engine::LogLevel::Warning) != 1) ::_exit(14);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // An exit status has meaning only for a child that ended by itself, not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user to switch to, 11 not the default, 12 saved, 13/14 warnings";
  ::chmod(SoundPath().c_str(), 0600);
  // The mode is restored first because ReadBytes gives an empty string for a file it cannot open.
  EXPECT_EQ(ReadBytes(SoundPath()), bytes);
  EXPECT_FALSE(fs::exists(SoundPath() + ".bad"));
}

}  // namespace
}  // namespace game
