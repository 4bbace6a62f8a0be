// A save must never leave a torn record: not when the game is killed in the middle of it, and
// not when the disk is full.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/log.h"
#include "storage/AtomicFile.h"
#include "storage/RuntimeStorageData.h"

namespace game {
namespace {

namespace fs = std::filesystem;

PlayerSerializable Record(int gold, std::size_t languageLength) {
  PlayerSerializable p;
  p.Id = "crash-test";
  p.Gold = gold;
  p.Language = std::string(languageLength, 'L');
  return p;
}

TEST(SaveSafety, AKilledSaveLeavesTheOldOrTheNewRecord) {
  std::string folder = storage_test::MakeTempFolder("ry-crash");
  const std::string path = folder + "/record";
  // Records of different sizes, so that a torn write could not pass for a whole one.
  const PlayerSerializable a = Record(1, 10);
  const PlayerSerializable b = Record(2, 3000);
  ASSERT_TRUE(RuntimeStorageData::SaveData(path, a));

  // Kills spread over about two pairs of saves, however long a save (and its flush) takes on
  // this machine: on a loaded one a fixed few milliseconds would never see a pair complete.
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(RuntimeStorageData::SaveData(path, b));
    ASSERT_TRUE(RuntimeStorageData::SaveData(path, a));
  }
  const auto pairMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count() / 5;
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<long long> delayMicros(0, std::max<long long>(4000, 2 * pairMicros));
  int sawA = 0, sawB = 0;
  for (int round = 0; round < 200; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::SetEcho(false);
      for (;;) {
        RuntimeStorageData::SaveData(path, b);
        RuntimeStorageData::SaveData(path, a);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::optional<PlayerSerializable> read = RuntimeStorageData::ReadDataExist<PlayerSerializable>(path);
    ASSERT_TRUE(read.has_value()) << "round " << round << ": the file is torn";
    ASSERT_TRUE(*read == a || *read == b) << "round " << round;
    (*read == a ? sawA : sawB)++;
  }
  // Both outcomes turned up, so the kills did land while saves were under way.
  EXPECT_GT(sawA, 0);
  EXPECT_GT(sawB, 0);
  fs::remove_all(folder);
}

// A tiny file system of its own, so that filling it harms nothing else.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = storage_test::MakeTempFolder("ry-full");
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
      int err = errno;
      fs::remove(folder_);
      folder_.clear();
      GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(err)
                   << "): the full-disk test needs root or CAP_SYS_ADMIN";
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (!folder_.empty()) fs::remove(folder_);
  }
  // Writes a filler file until the file system refuses another byte.
  void Fill() {
    std::FILE* f = std::fopen((folder_ + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::string block(512, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    while (std::fwrite("f", 1, 1, f) == 1) {
    }
    std::fclose(f);
  }
  std::string folder_;
  bool mounted_ = false;
};

TEST_F(FullDisk, ASaveOntoAFullDiskFailsAndKeepsTheOldFile) {
  const std::string path = folder_ + "/record";
  ASSERT_TRUE(RuntimeStorageData::SaveData(path, Record(1, 10)));
  const std::string before = storage_test::ReadBytes(path);
  Fill();

  engine::Log::Clear();
  EXPECT_FALSE(RuntimeStorageData::SaveData(path, Record(2, 5000)));
  EXPECT_TRUE(engine::Log::Contains("<color=red>Can't save " + path + ": "));
  EXPECT_TRUE(engine::Log::Contains(std::strerror(ENOSPC))) << "the cause is named";
  EXPECT_EQ(storage_test::ReadBytes(path), before);
  EXPECT_FALSE(fs::exists(storage::TemporaryPathFor(path))) << "the partial temporary file is removed";
  std::optional<PlayerSerializable> read = RuntimeStorageData::ReadDataExist<PlayerSerializable>(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Gold, 1);
}

}  // namespace
}  // namespace game
