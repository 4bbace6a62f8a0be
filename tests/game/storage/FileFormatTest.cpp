// The stored file form checked against an independent tool, the openssl command line, in both
// directions. Its "-md md5 -nosalt" key derivation yields exactly MD5(pass-phrase) as the
// 16-byte two-key Triple DES key, so the tool derives the key on its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "StorageTestSupport.h"
#include "storage/HashLib.h"
#include "storage/RuntimeStorageData.h"

namespace game {
namespace {

using storage_test::RunCommand;

// Made with the default pass-phrase of the build setting in RY_PHRASE:
//   printf '%s' "$JSON" | base64 -w0 |
//     openssl enc -des-ede-ecb -md md5 -nosalt -pass env:RY_PHRASE -base64 -A
// where JSON is kVectorJson below.
const std::string kVectorJson =
    R"({"Id":"vector-device","IsAds":false,"Gold":1234,"Car":3,"Cars":[1,1,1,0,0,0,0,0,0,0,0,0,0,5],"Language":"Deutsch"})";
const std::string kVectorFile =
    "s5nwq5vGvBa1ygkrz7zdTquBzTuCldflmWeODS0eoypL+K5RnKjJzY6e4FUiNy9i0YbVoYgLeO+c9SGs1hzn5W6kwL1eyDxGqz1AgLS/"
    "mqyNLeWxu8a1gPwhR1ZFIX4ClMo0VOfIUkeUyjRU58hSR5TKNFTnyFJHVHc5BqrEtcv7vnxPseNtIZ+P+UPxz+WT3JTleACcYmRxQgZSviIMeQ==";
// SHA-256 of the default pass-phrase (a fingerprint, unrelated to the key): the vector holds
// only for a build that keeps the default.
constexpr const char* kDefaultPhraseFingerprint = "22cfcc58de7372f79c50ec1b313b2204cf2ea6f44a2ee3d3c8342c3c214863b7";

PlayerSerializable VectorRecord() {
  PlayerSerializable p;
  p.Id = "vector-device";
  p.IsAds = false;
  p.Gold = 1234;
  p.Car = 3;
  p.Cars = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
  p.Language = "Deutsch";
  return p;
}

bool HaveOpenssl() { return RunCommand("command -v openssl >/dev/null 2>&1").status == 0; }

class FileForm : public storage_test::ScratchStore {
 protected:
  void SetUp() override {
    ScratchStore::SetUp();
#ifndef RY_STORAGE_PASSPHRASE
    GTEST_FAIL() << "the test binary must link game_storage_test_phrase";
#else
    ::setenv("RY_PHRASE", RY_STORAGE_PASSPHRASE, 1);
#endif
  }
  void TearDown() override {
    ::unsetenv("RY_PHRASE");
    ScratchStore::TearDown();
  }
  bool DefaultPhrase() {
    return RunCommand("printf '%s' \"$RY_PHRASE\" | openssl sha256 -r").out.rfind(kDefaultPhraseFingerprint, 0) == 0;
  }
};

TEST_F(FileForm, AFileMadeByOpensslReadsAsTheRecord) {
  ASSERT_TRUE(HaveOpenssl()) << "needs the openssl command line (Debian package openssl)";
  if (!DefaultPhrase()) GTEST_SKIP() << "the build sets its own pass-phrase; the kept vector is for the default";
  std::string path = folder_ + "/vector";
  storage_test::WriteBytes(path, kVectorFile);
  std::optional<PlayerSerializable> read = RuntimeStorageData::ReadDataExist<PlayerSerializable>(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, VectorRecord());
  // ECB with fixed padding is deterministic: the game writes the very same bytes.
  EXPECT_EQ(RuntimeStorageData::ToJson(VectorRecord()), kVectorJson);
  EXPECT_EQ(HashLib::EncryptAndDeviceID(HashLib::Base64Encode(kVectorJson)), kVectorFile);
}

TEST_F(FileForm, AFileSavedByTheGameDeciphersWithOpenssl) {
  ASSERT_TRUE(HaveOpenssl()) << "needs the openssl command line (Debian package openssl)";
  PlayerSerializable record = VectorRecord();
  record.Language = "日本語";  // multi-byte UTF-8 survives both layers
  record.Gold = -7;
  std::string path = folder_ + "/saved";
  ASSERT_TRUE(RuntimeStorageData::SaveData(path, record));
  std::string file = storage_test::ReadBytes(path);
  EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos) << "no line break in the file";
  EXPECT_NE(file.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";

  auto inner = RunCommand("openssl enc -d -des-ede-ecb -md md5 -nosalt -pass env:RY_PHRASE -base64 -A -in '" + path +
                          "' 2>/dev/null");
  ASSERT_EQ(inner.status, 0) << "openssl could not decipher the saved file";
  storage_test::WriteBytes(path + ".inner", inner.out);
  auto json = RunCommand("base64 -d '" + path + ".inner'");
  ASSERT_EQ(json.status, 0) << "the deciphered text is not Base64: " << inner.out;
  EXPECT_EQ(
      json.out,
      R"({"Id":"vector-device","IsAds":false,"Gold":-7,"Car":3,"Cars":[1,1,1,0,0,0,0,0,0,0,0,0,0,5],"Language":"日本語"})");
}

}  // namespace
}  // namespace game
