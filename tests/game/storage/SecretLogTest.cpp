// The pass-phrase, its digest and the key bytes must never reach the log, on any path.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/log.h"
#include "storage/HashLib.h"
#include "storage/RuntimeStorageData.h"

namespace game {
namespace {

using DATATYPE = RuntimeStorageData::DATATYPE;

std::string Hex(const std::string& bytes, const char* format) {
  std::string out;
  char buf[3];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, format, c);
    out += buf;
  }
  return out;
}

// Every form in which the secret could leak.
std::vector<std::string> SecretForms(const std::string& phrase) {
  unsigned char d[16];
  unsigned int n = 0;
  EVP_Digest(phrase.data(), phrase.size(), d, &n, EVP_md5(), nullptr);
  std::string key(reinterpret_cast<char*>(d), 16);
  return {phrase,
          key,
          key.substr(0, 8),
          key.substr(8),
          Hex(key, "%02x"),
          Hex(key, "%02X"),
          Hex(key.substr(0, 8), "%02x"),
          Hex(key.substr(8), "%02x"),
          HashLib::GetHashString(phrase),
          HashLib::Base64Encode(key)};
}

class SecretLog : public storage_test::ScratchStore {};

TEST_F(SecretLog, NoSaveReadOrFailureLogsThePassPhraseOrTheKey) {
#ifndef RY_STORAGE_PASSPHRASE
  GTEST_FAIL() << "the test binary must link game_storage_test_phrase";
#else
  const std::string phrase = RY_STORAGE_PASSPHRASE;
  // Normal paths.
  RuntimeStorageData::ReadData();
  ASSERT_TRUE(RuntimeStorageData::SaveAllData());
  RuntimeStorageData::ReadData();
  // Every damaged form of a file.
  const std::string good = storage_test::ReadBytes(SoundPath());
  const std::string cipher = HashLib::Base64Decode(good);
  for (const std::string& bytes :
       {std::string(), good.substr(0, 10), std::string("@@@@"), HashLib::Base64Encode(cipher.substr(0, 7)),
        HashLib::Base64Encode(cipher + std::string(8, '\x02')), HashLib::EncryptAndDeviceID("not base64!"),
        HashLib::EncryptAndDeviceID(HashLib::Base64Encode("{broken")),
        HashLib::EncryptAndDeviceID(HashLib::Base64Encode(R"({"isSound":1e999})"))}) {
    storage_test::WriteBytes(SoundPath(), bytes);
    RuntimeStorageData::ReadData();
  }
  // A folder where a file should be, a save into a missing folder, a record that is not JSON.
  std::filesystem::remove(SoundPath());
  std::filesystem::create_directory(SoundPath());
  RuntimeStorageData::ReadDataExist<SoundSerializable>(SoundPath());
  RuntimeStorageData::SaveData(folder_ + "/missing/folder/file", SoundSerializable{});
  RuntimeStorageData::Player->Id = std::string(1, static_cast<char>(0xc3));  // a lone lead byte
  RuntimeStorageData::SaveAllData();
  // Deletions, found and not.
  RuntimeStorageData::DeleteData(DATATYPE::NULL_);
  RuntimeStorageData::DeleteData(DATATYPE::PLAYER);
  RuntimeStorageData::DeleteData(DATATYPE::PLAYER);
  RuntimeStorageData::DeletaData();

  const auto entries = engine::Log::Entries();
  ASSERT_GT(entries.size(), 15u);
  EXPECT_TRUE(engine::Log::Contains("Triple DES: bad padding"));
  for (const std::string& secret : SecretForms(phrase)) {
    for (const auto& e : entries) {
      ASSERT_EQ(e.text.find(secret), std::string::npos) << "leaked in: " << e.text;
    }
  }
#endif
}

}  // namespace
}  // namespace game
