/*
 * Exercises the store that keeps the sound and player records in static optionals and in one
 * enciphered file each. Reading fills both records, from their files or from defaults, and saving
 * writes them back; in between, a test changes the records directly. Damaged files are made by
 * building the stored form by hand and spoiling one layer at a time. The tests share a scratch
 * fixture that supplies the folder, the two file paths and a file count, and many outcomes are
 * checked through the log because the calls do not return them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/application.h"
#include "engine/log.h"
#include "storage/HashLib.h"
#include "storage/RuntimeStorageData.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using storage_test::ReadBytes;
using storage_test::WriteBytes;
using DATATYPE = RuntimeStorageData::DATATYPE;

using Store = storage_test::ScratchStore;

// Builds the stored form: JSON, then Base64, then the cipher, whose output is Base64 again.
// Reading has to undo these layers in the opposite order.
std::string Enciphered(const std::string& json) { return HashLib::EncryptAndDeviceID(HashLib::Base64Encode(json)); }

TEST_F(Store, WithNoFilesBothRecordsAreDefaultsAndNothingIsWritten) {
  EXPECT_FALSE(RuntimeStorageData::IsReady());
  RuntimeStorageData::ReadData();
  ASSERT_TRUE(RuntimeStorageData::IsReady());
  EXPECT_EQ(*RuntimeStorageData::Sound, (SoundSerializable{true, true, true}));
  const PlayerSerializable& p = *RuntimeStorageData::Player;
  // A new player record takes the device's identifier as its Id, so the expected value is asked
  // from the engine.
  EXPECT_EQ(p.Id, engine::Application::deviceUniqueIdentifier());
  EXPECT_TRUE(p.IsAds);
  EXPECT_EQ(p.Gold, 0);
  EXPECT_EQ(p.Car, 0);
  EXPECT_EQ(p.Cars, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.Language, "");
  // Reading only fills the records in memory; files appear with the first save.
  EXPECT_EQ(FileCount(), 0u);
  EXPECT_TRUE(engine::Log::Contains("<color=green>Load all data in game</color>"));
}

TEST_F(Store, FilesAreNamedByKeyedHashesWithNoExtension) {
  EXPECT_EQ(SoundPath(), folder_ + "/" + HashLib::GetHashStringAndDeviceID("sound.data"));
  EXPECT_EQ(PlayerPath(), folder_ + "/" + HashLib::GetHashStringAndDeviceID("player.data"));
  EXPECT_EQ(RuntimeStorageData::GetPath(DATATYPE::NULL_), "");
  for (const std::string& path : {SoundPath(), PlayerPath()}) {
    std::string name = fs::path(path).filename().string();
    // Digits only also means no dot, and so no extension.
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
  }
}

TEST_F(Store, RecordsAreTheirDataTypesOnly) {
  EXPECT_TRUE(RuntimeStorageData::GetDataDefault<SoundSerializable>(DATATYPE::SOUND).has_value());
  // Asking for a record under another record's data type gives an empty optional, not a default of
  // the requested type.
  EXPECT_FALSE(RuntimeStorageData::GetDataDefault<SoundSerializable>(DATATYPE::PLAYER).has_value());
  EXPECT_FALSE(RuntimeStorageData::GetDataDefault<PlayerSerializable>(DATATYPE::NULL_).has_value());
  EXPECT_FALSE(RuntimeStorageData::ReadData<PlayerSerializable>(DATATYPE::SOUND).has_value());
  EXPECT_TRUE(RuntimeStorageData::ReadNew<PlayerSerializable>(DATATYPE::PLAYER).has_value());
}

TEST_F(Store, DefaultSoundRecordIsCompactJsonInFieldOrder) {
  // The text is compared exactly, so reordering or renaming a field changes the stored form and
  // fails here.
  EXPECT_EQ(RuntimeStorageData::ToJson(SoundSerializable{}), R"({"isSound":true,"isMusic":true,"isVibrate":true})");
}

TEST_F(Store, ASaveReadsBackInALaterRun) {
  // The save happens in another process, as in an earlier run of the game.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The records are static, so the child changes only its own copy and the parent can learn the
  // values from the files alone. The child leaves through _exit, which skips the test framework's
  // shutdown and the fixture's clean-up in the folder the parent still needs.
  if (child == 0) {
    engine::Log::SetEcho(false);
    RuntimeStorageData::CreateData();
    RuntimeStorageData::Sound->isMusic = false;
    RuntimeStorageData::Player->Gold = 987654;
    // Index 13 is the last of the 14 default entries.
    RuntimeStorageData::Player->Cars[13] = 1;
    RuntimeStorageData::Player->Language = "Français";
    ::_exit(RuntimeStorageData::SaveAllData() ? 0 : 1);
  }
  int status = 0;
  // Waiting here makes sure the child has finished writing before the parent reads.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code has a meaning only if the child ended normally, so WIFEXITED is tested first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  RuntimeStorageData::ReadData();
  SoundSerializable sound{true, false, true};
  EXPECT_EQ(*RuntimeStorageData::Sound, sound);
  PlayerSerializable player;
  player.Gold = 987654;
  player.Cars[13] = 1;
  player.Language = "Français";
  EXPECT_EQ(*RuntimeStorageData::Player, player);
}

TEST_F(Store, SaveLogsTheJsonAndTheClosingLine) {
  RuntimeStorageData::CreateData();
  ASSERT_TRUE(RuntimeStorageData::SaveAllData());
  EXPECT_TRUE(engine::Log::Contains(R"(<color=green>{"isSound":true,"isMusic":true,"isVibrate":true}</color>)"));
  EXPECT_TRUE(engine::Log::Contains("<color=green>Save all data in game</color>"));
  EXPECT_EQ(FileCount(), 2u) << "no temporary file is left behind";
}

TEST_F(Store, NothingToSaveWritesNothing) {
  // An empty optional counts as success: there was nothing to write, so the result is true and no
  // file is made.
  EXPECT_TRUE(RuntimeStorageData::SaveData(SoundPath(), std::optional<SoundSerializable>{}));
  EXPECT_EQ(FileCount(), 0u);
}

// Each of these files reads as the default record and stays as it is.
TEST_F(Store, DamagedFilesReadAsDefaultsAndAreNotRewritten) {
  // All three values differ from the defaults, so a field taken from a damaged file would show up
  // in the comparison below.
  std::string good = Enciphered(R"({"isSound":false,"isMusic":false,"isVibrate":false})");
  // The cases go through the layers from the outside in: cipher text, inner Base64, JSON syntax,
  // then field types. The cut to 8 bytes keeps one whole block, but it deciphers to eight Base64
  // characters, which do not end in valid padding. The value 1e999 is well-formed JSON but too
  // large for a double.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"truncated on a block", HashLib::Base64Encode(HashLib::Base64Decode(good).substr(0, 8))},
      {"not Base64", "%%% definitely not a save %%%"},
      {"wrongly padded", HashLib::Base64Encode(HashLib::Base64Decode(good) + std::string(8, '\x01'))},
      {"inner text not Base64", HashLib::EncryptAndDeviceID("{\"isSound\":false}")},
      {"inner JSON broken", Enciphered(R"({"isSound":false)")},
      {"inner JSON with trailing text", Enciphered(R"({"isSound":false} x)")},
      {"not an object", Enciphered("[false,false,false]")},
      {"field of the wrong kind", Enciphered(R"({"isSound":0})")},
      {"number out of range", Enciphered(R"({"isSound":false,"x":1e999})")},
      {"invalid UTF-8", Enciphered("{\"isSound\":false,\"x\":\"\xff\"}")},
  };
  for (const auto& [what, bytes] : files) {
    WriteBytes(SoundPath(), bytes);
    // Cleared for each case, since the message names the same path every time and an earlier case
    // would satisfy the check.
    engine::Log::Clear();
    RuntimeStorageData::ReadData();
    EXPECT_EQ(*RuntimeStorageData::Sound, SoundSerializable{}) << what;
    EXPECT_TRUE(engine::Log::Contains("Can't read " + SoundPath())) << what << ": the cause is logged";
    // The damaged bytes must stay on disk; reading may not replace them with a default record.
    EXPECT_EQ(ReadBytes(SoundPath()), bytes) << what;
  }
}

TEST_F(Store, PlayerFieldsAreCheckedNotConverted) {
  // 2147483648 is one more than a 32-bit int can hold and would wrap to a negative number if it
  // were simply narrowed. Fractions, booleans and a bare null are refused too, and one bad field
  // rejects the whole record.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"gold beyond 32 bits", R"({"Gold":2147483648})"},
      {"gold below 32 bits", R"({"Gold":-2147483649})"},
      {"gold as a float", R"({"Gold":1e300})"},
      {"gold as a fraction", R"({"Gold":1.5})"},
      {"cars not an array", R"({"Cars":5})"},
      {"a car not an integer", R"({"Cars":[1,true]})"},
      {"id not a text", R"({"Id":42})"},
      {"null", "null"},
  };
  for (const auto& [what, json] : cases) {
    EXPECT_FALSE(RuntimeStorageData::ReadDataText<PlayerSerializable>(Enciphered(json), "test").has_value()) << what;
  }
  // Limits themselves, absent fields (defaults kept) and unknown keys (ignored) are fine.
  auto p = RuntimeStorageData::ReadDataText<PlayerSerializable>(
      Enciphered(R"({"Gold":2147483647,"Car":-2147483648,"Cars":[],"Later":{"a":[1]}})"), "test");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->Gold, 2147483647);
  EXPECT_EQ(p->Car, -2147483648);
  // An empty array is a value, unlike an absent key, so it replaces the 14 default entries.
  EXPECT_TRUE(p->Cars.empty());
  EXPECT_TRUE(p->IsAds);
  EXPECT_EQ(p->Id, engine::Application::deviceUniqueIdentifier());
}

TEST_F(Store, ARecordThatCannotBecomeJsonIsNotSaved) {
  RuntimeStorageData::CreateData();
  ASSERT_TRUE(RuntimeStorageData::SaveAllData());
  // The good file from the first save is kept for comparison, to show that the failed save leaves
  // it alone.
  std::string before = ReadBytes(PlayerPath());
  // These two bytes are not valid UTF-8, so the JSON library refuses to write them out.
  RuntimeStorageData::Player->Language = "\xff\xfe";
  engine::Log::Clear();
  EXPECT_FALSE(RuntimeStorageData::SaveAllData());
  EXPECT_TRUE(engine::Log::Contains("<color=red>Can't save " + PlayerPath()));
  EXPECT_FALSE(engine::Log::Contains("Save all data in game")) << "a failed save is not reported as saved";
  EXPECT_EQ(ReadBytes(PlayerPath()), before);
}

TEST_F(Store, DeleteDataOfNullLooksForTheEmptyPath) {
  RuntimeStorageData::DeleteData(DATATYPE::NULL_);
  // The two spaces in a row are where the path would stand; it is empty for NULL_.
  EXPECT_TRUE(engine::Log::Contains("<color=red>Can't delete  because it's not found!</color>"));
}

TEST_F(Store, DeleteDataRemovesOneRecordsFile) {
  RuntimeStorageData::CreateData();
  ASSERT_TRUE(RuntimeStorageData::SaveAllData());
  RuntimeStorageData::DeleteData(DATATYPE::SOUND);
  EXPECT_TRUE(engine::Log::Contains("<color=green>Delete " + SoundPath() + " success!</color>"));
  EXPECT_FALSE(fs::exists(SoundPath()));
  EXPECT_TRUE(fs::exists(PlayerPath()));
  // Deleting again is not an exception: the missing file is only reported in the log.
  RuntimeStorageData::DeleteData(DATATYPE::SOUND);
  EXPECT_TRUE(engine::Log::Contains("<color=red>Can't delete " + SoundPath() + " because it's not found!</color>"));
}

TEST_F(Store, DeleteAllRemovesOnlyRegularFilesDirectlyInTheFolder) {
  RuntimeStorageData::CreateData();
  ASSERT_TRUE(RuntimeStorageData::SaveAllData());
  // The delete works on the folder's content and not on the two known names, so this foreign file
  // is expected to go as well.
  WriteBytes(folder_ + "/unrelated.txt", "x");
  fs::create_directory(folder_ + "/sub");
  WriteBytes(folder_ + "/sub/inner", "kept");
  // The link targets lie in a separate folder, so a delete that followed a link would show there.
  std::string outside = storage_test::MakeTempFolder("ry-outside");
  WriteBytes(outside + "/precious", "kept");
  fs::create_symlink(outside + "/precious", folder_ + "/link-to-file");
  fs::create_directory_symlink(outside, folder_ + "/link-to-folder");
  fs::create_symlink(folder_ + "/nowhere", folder_ + "/dangling");

  // This overload-free call takes no data type and clears the folder, while DeleteData removes the
  // file of one record.
  RuntimeStorageData::DeletaData();

  EXPECT_FALSE(fs::exists(SoundPath()));
  EXPECT_FALSE(fs::exists(PlayerPath()));
  EXPECT_FALSE(fs::exists(folder_ + "/unrelated.txt"));
  EXPECT_TRUE(engine::Log::Contains("<color=green>Delete " + folder_ + "/unrelated.txt success!</color>"));
  EXPECT_EQ(ReadBytes(folder_ + "/sub/inner"), "kept");
  EXPECT_EQ(ReadBytes(outside + "/precious"), "kept");
  // is_symlink looks at the link itself. exists() would follow it and report the dangling link as
  // absent even while it is still there.
  EXPECT_TRUE(fs::is_symlink(folder_ + "/link-to-file"));
  EXPECT_TRUE(fs::is_symlink(folder_ + "/link-to-folder"));
  EXPECT_TRUE(fs::is_symlink(folder_ + "/dangling"));
  // Removed by hand because this folder is not inside folder_.
  fs::remove_all(outside);
}

}  // namespace
}  // namespace game
