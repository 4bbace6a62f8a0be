// The store joins the boot through the core's links: the manager reads it when it wakes and
// writes it when the game goes to the background or quits.
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "core/CoreLinks.h"
#include "core/Manager.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "storage/RegisterStorage.h"
#include "storage/RuntimeStorageData.h"

namespace game::storage_test {
namespace {

class BootLinks : public ScratchStore {
 protected:
  void SetUp() override {
    ScratchStore::SetUp();
    CoreLinks::Reset();
    RegisterCore();
    RegisterStorage();
  }
  void TearDown() override {
    CoreLinks::Reset();
    ScratchStore::TearDown();
  }
};

TEST_F(BootLinks, ManagerReadsOnWakeAndSavesOnBackgroundAndQuit) {
  engine::Context ctx;
  engine::GameObject::Create("Manager")->AddComponent<Manager>();
  ASSERT_TRUE(RuntimeStorageData::IsReady());
  EXPECT_TRUE(RuntimeStorageData::Sound.has_value());

  RuntimeStorageData::Sound->isMusic = false;
  ctx.NotifyApplicationPause(true);
  RuntimeStorageData::Sound.reset();
  RuntimeStorageData::Player.reset();
  RuntimeStorageData::ReadData();
  EXPECT_FALSE(RuntimeStorageData::Sound->isMusic);  // the background save reached the file

  RuntimeStorageData::Sound->isVibrate = false;
  ctx.NotifyApplicationQuit();
  RuntimeStorageData::Sound.reset();
  RuntimeStorageData::Player.reset();
  RuntimeStorageData::ReadData();
  EXPECT_FALSE(RuntimeStorageData::Sound->isVibrate);
}

}  // namespace
}  // namespace game::storage_test
