/*
 * Plays MusicManager on a silent audio device and checks track, position, volume and muting. The
 * manager is loaded from its JSON object and reads the sound setting from RuntimeStorageData when
 * it starts, so each test prepares that setting first and then steps time. Playback is judged by
 * the channel's position, the play log or the captured samples.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AudioTestSupport.h"
#include "audio/MusicManager.h"
#include "storage/RuntimeStorageData.h"

namespace {

using game::MusicManager;
using game::RuntimeStorageData;
using game::SoundSerializable;

class MusicManagerTest : public audio_test::AudioTest {
 protected:
  // The sound setting is static and outlives a test, so it is cleared before and after each one.
  MusicManagerTest() { RuntimeStorageData::Sound.reset(); }
  ~MusicManagerTest() override { RuntimeStorageData::Sound.reset(); }
  MusicManager* Make() {
    engine::GameObject* go = LoadObject("MusicManager");
    return go ? go->GetComponent<MusicManager>() : nullptr;
  }
};

TEST_F(MusicManagerTest, StartsTheLoginTrackLoopingAndItRunsPastItsEnd) {
  // Filling the setting beforehand keeps the manager from having to load the store.
  RuntimeStorageData::Sound = SoundSerializable{};
  MusicManager* mm = Make();
  ctx.Step(0.02f);
  ASSERT_TRUE(mm->channel());
  EXPECT_EQ(Started(), std::vector<std::string>{"audio/music/login.wav"});
  EXPECT_FALSE(mm->channel()->mute());
  const float len = mm->ConverToClip(game::Music::Login)->length();
  // 0.02 + 450 × 0.1 = 45.02 s. The track is shorter than that, so after one full round its
  // position is 45.02 minus its length.
  ctx.RunFrames(450, 0.1f);  // 45.02 s in all: once round and on
  EXPECT_TRUE(mm->channel()->isPlaying());
  EXPECT_NEAR(mm->channel()->time(), 45.02f - len, 0.01f);

  mm->PlaySound(game::Music::Main, 0.5f);
  EXPECT_EQ(mm->channel()->clip(), mm->ConverToClip(game::Music::Main));
  EXPECT_FLOAT_EQ(mm->channel()->volume(), 0.5f);
  EXPECT_TRUE(mm->channel()->loop());
  // Paused before any frame has passed since the new track began, so its position must still be
  // near zero a second later.
  mm->PauseSound();
  Run(1.0f);
  EXPECT_NEAR(mm->channel()->time(), 0.0f, 0.01f);
  mm->UnPauseSound();
  Run(1.0f);
  EXPECT_NEAR(mm->channel()->time(), 1.0f, 0.02f);
}

TEST_F(MusicManagerTest, WithTheSoundSwitchOffItStartsMutedAndTheTrackStillAdvances) {
  RuntimeStorageData::Sound = SoundSerializable{false, true, true};
  MusicManager* mm = Make();
  // Capture is switched on before the first frame, so the very start of the track is checked for
  // silence too.
  audio->silentDevice()->SetCapture(true);
  Run(3.0f);
  EXPECT_TRUE(mm->channel()->mute());
  EXPECT_TRUE(mm->channel()->isPlaying());
  EXPECT_NEAR(mm->channel()->time(), 3.0f - 0.02f, 0.03f);
  float peak = 0;
  for (float v : audio->silentDevice()->captured()) peak = std::max(peak, std::fabs(v));
  EXPECT_EQ(peak, 0.0f);
  mm->Turn(true);
  // Drops the muted samples. The peak was zero until now, so any rise comes from sound after the
  // switch was turned on.
  audio->silentDevice()->ClearCapture();
  Run(0.5f);
  for (float v : audio->silentDevice()->captured()) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.05f);
}

TEST_F(MusicManagerTest, AnEmptyTablePlaysNothingAndRaisesNoError) {
  RuntimeStorageData::Sound = SoundSerializable{};
  // Empties the track table in the JSON before the object is built, so the manager starts with
  // nothing to play.
  engine::GameObject* go =
      LoadObject("MusicManager", [](engine::Json& o) { o["components"][1]["musics"] = engine::Json::array(); });
  Run(0.5f);
  EXPECT_TRUE(Started().empty());
  EXPECT_FALSE(go->GetComponent<MusicManager>()->channel()->isPlaying());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(MusicManagerTest, LoadsTheStoreWhenNoOneHasAndPlaysOnItsDefault) {
  // A store folder of its own keeps the test away from saved data and lets the manager find no
  // earlier setting.
  auto dir = std::filesystem::temp_directory_path() / "ry-music-store";
  std::filesystem::create_directories(dir);
  const char* old = std::getenv("RY_PERSISTENT_DIR");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  std::string previous = old ? old : "";
  ::setenv("RY_PERSISTENT_DIR", dir.c_str(), 1);
  // Called after the variable changes, so that the paths are worked out anew from the temporary
  // folder.
  RuntimeStorageData::ResetPaths();
  MusicManager* mm = Make();
  ctx.Step(0.02f);
  ASSERT_TRUE(RuntimeStorageData::Sound);
  EXPECT_TRUE(RuntimeStorageData::Sound->isSound);
  EXPECT_FALSE(mm->channel()->mute());
  EXPECT_TRUE(mm->channel()->isPlaying());
  // A variable that was not set before is removed again, since an empty value would not be the
  // same as none.
  if (old)
    ::setenv("RY_PERSISTENT_DIR", previous.c_str(), 1);
  else
    ::unsetenv("RY_PERSISTENT_DIR");
  RuntimeStorageData::ResetPaths();
  // The fixture clears only the sound setting, so player data is dropped here before the folder is
  // deleted.
  RuntimeStorageData::Player.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
