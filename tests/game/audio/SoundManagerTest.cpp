/*
 * Drives the sound manager through simulated frames and checks which clips start, when they start
 * and how the channels stand afterwards. A test loads the object through Make or MakeAwake, asks
 * for sounds, moves time on and then reads Started(), which hands over the starts since the
 * previous reading and clears them. That makes the order of readings matter: a reading left out
 * adds its starts to the next count. Most timing checks bracket a limit, with one look just before
 * it and one just after.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "audio/SoundManager.h"
#include "engine/prefs.h"
#include "engine/transform.h"

namespace {

using game::Sound;
using game::SoundManager;

class SoundManagerTest : public audio_test::AudioTest {
 protected:
  SoundManager* Make() {
    // Kept in the fixture because the emitter test later counts the children of this object.
    root = LoadObject("SoundManager");
    return root ? root->GetComponent<SoundManager>() : nullptr;
  }
  // Past the start frame and the wake-up silence.
  SoundManager* MakeAwake() {
    SoundManager* sm = Make();
    // The silence ends one frame plus 2 s after the start, so 2.1 s leaves a small margin.
    Run(2.1f);
    // Empties the record, so that a test's first count holds its own sounds and nothing from
    // waking up.
    Started();
    return sm;
  }
  engine::GameObject* root = nullptr;
};

TEST_F(SoundManagerTest, TheTableHasAClipForEverySoundAndChannelsTakeTheStoredVolume) {
  // Stored before Make, so the value is already there when the manager sets up its channels.
  engine::PlayerPrefs::SetFloat("VolumeNormal", 0.6f);
  SoundManager* sm = Make();
  ASSERT_NE(sm, nullptr);
  // Covers the whole enum only while its values run from 0 without gaps and NuclearExplosion stays
  // last.
  for (int s = 0; s <= static_cast<int>(Sound::NuclearExplosion); ++s)
    EXPECT_TRUE(sm->ConvertToClip(static_cast<Sound>(s))) << s;
  ctx.RunFrames(2, 0.02f);
  ASSERT_TRUE(sm->audioSourceNormal && sm->audioSourceSpecial);
  EXPECT_FLOAT_EQ(sm->audioSourceNormal->volume(), 0.6f);
  EXPECT_FLOAT_EQ(sm->audioSourceSpecial->volume(), 0.6f);
}

TEST_F(SoundManagerTest, NothingIsHeardInTheWakeUpSilence) {
  SoundManager* sm = Make();
  // From the start frame to one frame plus 2 s: spawns and figure sounds asked for are dropped.
  while (engine::Time::time() < 2.0) {
    sm->PlayOnShot(Sound::Spawned, 1);
    sm->PlayOneShotSpecial(Sound::SpawnedRagdoll, 1);
    ctx.Step(0.02f);
  }
  EXPECT_TRUE(Started().empty());
  // The loop stops at 2 s, but the silence is counted from the end of the first frame, so a few
  // more frames are needed to get past it.
  ctx.RunFrames(3, 0.02f);
  sm->PlayOnShot(Sound::Spawned, 1);
  sm->PlayOneShotSpecial(Sound::SpawnedRagdoll, 1);
  EXPECT_EQ(Started(), (std::vector<std::string>{"audio/sfx/spawned.wav", "audio/sfx/spawned_ragdoll.wav"}));
}

TEST_F(SoundManagerTest, ALockOutSoundDropsRequestsWhileItPlaysAndPlaysAgainAfter) {
  SoundManager* sm = MakeAwake();
  const float len = sm->GetSoundLength(Sound::Pistol);
  ASSERT_GT(len, 0.1f);
  sm->PlaySoundAsync(Sound::Pistol);
  // One frame later the clip is still sounding, so the second request is dropped and a single
  // start is recorded.
  ctx.Step(0.02f);
  sm->PlaySoundAsync(Sound::Pistol);
  EXPECT_TRUE(sm->isPlayingAsync);
  EXPECT_EQ(Started().size(), 1u);
  // Together with the 0.02 s step this comes to len - 0.04 s, just inside the lock.
  Run(len - 0.06f);
  sm->PlaySoundAsync(Sound::Pistol);  // still inside the clip's length
  EXPECT_TRUE(Started().empty());
  // Now len + 0.02 s after the start, so the lock has been given up.
  Run(0.06f);
  EXPECT_FALSE(sm->isPlayingAsync);
  sm->PlaySoundAsync(Sound::Pistol);
  EXPECT_EQ(Started().size(), 1u);

  // The delayed form holds the lock for the clip's length plus the delay.
  Run(len + 0.04f);
  sm->PlaySoundAsyncWithDelay(Sound::Pistol, 0.5f);
  // The lock lasts len + 0.5 s, so a request at len + 0.4 s is dropped and the count below stays
  // at one.
  Run(len + 0.4f);
  sm->PlaySoundAsyncWithDelay(Sound::Pistol, 0.5f);
  EXPECT_EQ(Started().size(), 1u);
  // The total is len + 0.54 s, past the lock. The start is recorded with no frame in between, so
  // the delay lengthens the lock and does not hold back the sound.
  Run(0.14f);
  sm->PlaySoundAsyncWithDelay(Sound::Pistol, 0.5f);
  EXPECT_EQ(Started().size(), 1u);
}

TEST_F(SoundManagerTest, AOneShotDoesNotInterruptAPlayingClip) {
  SoundManager* sm = MakeAwake();
  sm->Play(sm->ConvertToClip(Sound::Sniper), true, true);
  Run(0.2f);
  sm->PlayOnShot(Sound::Pistol, 1);
  Run(0.1f);
  EXPECT_TRUE(sm->audioSourceNormal->isPlaying());
  EXPECT_EQ(sm->audioSourceNormal->clip(), sm->ConvertToClip(Sound::Sniper));
  // 0.2 s before the one-shot and 0.1 s after it: the clip's position ran on without a restart.
  EXPECT_NEAR(sm->audioSourceNormal->time(), 0.3f, 0.01f);
  // The two voices are the long clip and the one-shot, sharing one source.
  EXPECT_EQ(sm->audioSourceNormal->voiceCount(), 2);
  sm->Stop();
  EXPECT_FALSE(sm->audioSourceNormal->isPlaying());
  EXPECT_FALSE(sm->audioSourceNormal->clip());
}

TEST_F(SoundManagerTest, PositionalEmittersAreMadeOnlyWhenAllAreBusyAndAreReused) {
  SoundManager* sm = MakeAwake();
  auto emitters = [&] {
    int n = 0;
    for (engine::Transform* c : root->transform().children()) n += c->gameObject().name() == "AudioSource";
    return n;
  };
  // The three requests come with no time between them, so no emitter is free for reuse and three
  // are made.
  for (int i = 0; i < 3; ++i) sm->PlaySoundAtLocation(Sound::Shotgun, engine::Vec3{float(i), 2, 0}, 0.5f);
  EXPECT_EQ(emitters(), 3);
  // The queue holds idle emitters, so it is empty while all three sound and refills once their
  // clips have ended.
  EXPECT_TRUE(sm->queue3d.empty());
  EXPECT_EQ(Started().size(), 3u);
  Run(sm->GetSoundLength(Sound::Shotgun) + 0.05f);
  EXPECT_EQ(sm->queue3d.size(), 3u);
  for (int i = 0; i < 2; ++i) sm->PlaySoundAtLocation(Sound::Bow, engine::Vec3{5, 5, 0}, 1);
  EXPECT_EQ(emitters(), 3);
  // Two of the three idle emitters were taken, which leaves one and adds no child to the root.
  EXPECT_EQ(sm->queue3d.size(), 1u);
  auto log = mixer().PlayLog();
  // The shotgun starts were cleared by the earlier Started(), so the log holds just the two bow
  // shots.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_FLOAT_EQ(log[0].gain, 1.0f);  // the positional one-shot applies its multiplier
  // An emitter's source is off between uses.
  Run(sm->GetSoundLength(Sound::Bow) + 0.05f);
  for (auto& e : sm->queue3d) EXPECT_FALSE(e->sound->enabled());
}

TEST_F(SoundManagerTest, ALoopedSegmentRestartsUntilStopped) {
  SoundManager* sm = MakeAwake();
  auto clip = sm->ConvertToClip(Sound::Sniper);
  // The segment begins at 0.3 s in the clip and lasts 0.25 s, so the position runs from 0.3 to
  // 0.55 and jumps back.
  sm->PlaySoundLoopWithTime(clip, 0.3f, 0.25f);
  EXPECT_NEAR(sm->audioSourceNormal->time(), 0.3f, 1e-3f);
  Run(0.2f);
  EXPECT_NEAR(sm->audioSourceNormal->time(), 0.5f, 0.01f);
  Run(0.1f);  // the segment has come round again
  // After 0.3 s the second pass is about 0.05 s old, near 0.35. The tolerance takes in a restart
  // that falls on a frame boundary.
  EXPECT_NEAR(sm->audioSourceNormal->time(), 0.34f, 0.03f);
  Run(1.0f);
  // 1.3 s have passed in all, and 1.3 / 0.25 gives five whole segments.
  EXPECT_EQ(Started().size(), 6u);  // the first and five restarts (one per 0.25 s)
  // A plain Play ends the loop. Its own start is thrown away by the next line, and the following
  // second would otherwise have held about four restarts.
  sm->Play(clip, true, false);
  Started();
  Run(1.0f);
  EXPECT_TRUE(Started().empty());
}

TEST_F(SoundManagerTest, RepeatsPlayBackToBackAndCustomRoutinesWaitFirst) {
  SoundManager* sm = MakeAwake();
  const float len = sm->GetSoundLength(Sound::Spawned);
  sm->PlaySoundWithCounter(Sound::Spawned, 3);
  // A count of 0 plays nothing and leaves the running series of three alone.
  sm->PlaySoundWithCounter(Sound::Spawned, 0);
  EXPECT_EQ(Started().size(), 1u);
  // The second and third plays begin at len and 2 * len, so both fall inside this wait. The next
  // wait shows that no fourth follows.
  Run(len * 2 + 0.05f);
  EXPECT_EQ(Started().size(), 2u);
  Run(len * 2);
  EXPECT_TRUE(Started().empty());

  sm->StartRoutine(sm->PlayOnShotSpecial(Sound::SpawnedRobot, 1, 0.5f, 2));
  Run(0.4f);
  EXPECT_TRUE(Started().empty());
  // 0.6 s in total, past the 0.5 s the routine waits before its sound.
  Run(0.2f);
  EXPECT_EQ(Started(), std::vector<std::string>{"audio/sfx/spawned_robot.wav"});
}

TEST_F(SoundManagerTest, BothChannelsReachANewVolumeThreeSecondsAfterVolumeChange) {
  engine::PlayerPrefs::SetFloat("VolumeNormal", 0.9f);
  SoundManager* sm = MakeAwake();
  auto& normal = *sm->audioSourceNormal;
  auto& special = *sm->audioSourceSpecial;
  sm->VolumeChange(0.2f);
  Run(1.5f);
  EXPECT_LT(normal.volume(), 0.9f);
  EXPECT_GT(normal.volume(), 0.2f);
  EXPECT_FLOAT_EQ(special.volume(), normal.volume());
  // 3.02 s in total, just past the three-second fade, so the target is reached exactly.
  Run(1.52f);
  EXPECT_FLOAT_EQ(normal.volume(), 0.2f);
  EXPECT_FLOAT_EQ(special.volume(), 0.2f);

  // Rising from a floor on the normal channel alone.
  sm->PlaySoundUpdateVolume(sm->ConvertToClip(Sound::Sniper), 0.1f, 0.7f);
  // The floor is applied at once, before any frame runs. The rise to 0.7 then takes three seconds.
  EXPECT_FLOAT_EQ(normal.volume(), 0.1f);
  EXPECT_TRUE(normal.isPlaying());
  Run(3.04f);
  EXPECT_FLOAT_EQ(normal.volume(), 0.7f);
  EXPECT_FLOAT_EQ(special.volume(), 0.2f);
}

TEST_F(SoundManagerTest, TurnMutesBothChannels) {
  SoundManager* sm = MakeAwake();
  sm->Turn(false);
  EXPECT_TRUE(sm->audioSourceNormal->mute());
  EXPECT_TRUE(sm->audioSourceSpecial->mute());
  sm->Turn(true);
  EXPECT_FALSE(sm->audioSourceNormal->mute() || sm->audioSourceSpecial->mute());
}

TEST_F(SoundManagerTest, AMissingOrDuplicateTableEntryIsReportedAndLosesNothingElse) {
  // The callback edits the object's data before the manager is built from it. It relies on the
  // sound table being in the second component and on Pistol being its sixth row.
  root = LoadObject("SoundManager", [](engine::Json& o) {
    auto& rows = o["components"][1]["sounds"];
    rows.erase(rows.begin() + 5);                                        // no Pistol
    rows.push_back({{"sound", "AK47"}, {"clip", "audio/sfx/bow.wav"}});  // AK47 twice
  });
  auto* sm = root->GetComponent<SoundManager>();
  EXPECT_TRUE(engine::Log::Contains("AK47 is listed twice"));
  // The first row wins: the later one, which points at the bow clip, is reported and passed over.
  EXPECT_EQ(sm->ConvertToClip(Sound::AK47)->name(), "audio/sfx/ak47.wav");
  EXPECT_TRUE(sm->ConvertToClip(Sound::SpawnedRobot));
  Run(2.1f);
  Started();
  EXPECT_FALSE(sm->ConvertToClip(Sound::Pistol));
  sm->PlayOnShot(Sound::Pistol, 1);
  sm->PlaySoundAsync(Sound::Pistol);
  sm->PlaySoundAtLocation(Sound::Pistol, engine::Vec3{}, 1);
  EXPECT_TRUE(Started().empty());
  EXPECT_FALSE(sm->isPlayingAsync);  // the lock is not taken for a sound that cannot play
  // A sound that has a clip still plays after the failed requests, so they left no lock behind.
  sm->PlaySoundAsync(Sound::Bow);
  EXPECT_EQ(Started().size(), 1u);
}

}  // namespace
