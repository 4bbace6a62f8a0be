/*
 * Checks AudioSource on a silent device whose mixer advances with the frames, so positions and
 * loudness can be compared with computed numbers. Clips hold one constant value, which makes the
 * captured peak equal that value times the volume in force. The fixture gives each test a new
 * context with one source; a test steps frames, then reads the source's state or the captured
 * samples. Captured sound builds up between reads, so a test clears it before measuring a new
 * stretch.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/log.h"

namespace {

using namespace engine;

// Mono at 48000 samples a second: 0.5 s is 24000 samples, each equal to value.
AudioClipPtr Tone(float seconds, float value = 0.5f, const char* name = "tone") {
  return AudioClip::Create(name, 1, 48000, std::vector<float>(static_cast<std::size_t>(seconds * 48000), value));
}

class Source : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioMixerSettings s;
    // A limiter that looks ahead delays its output; with zero, captured samples line up with the
    // frames that made them.
    s.limiterLookaheadSeconds = 0;
    audio = &AudioSystem::Install(ctx, AudioBackend::Silent, s);
    src = ctx.CreateObject("speaker")->AddComponent<AudioSource>();
    silent().SetCapture(true);
  }
  SilentAudioDevice& silent() { return *audio->silentDevice(); }
  // Empties the capture after reading, so the next call covers only what is mixed from here on.
  float CapturedPeak() {
    float p = 0;
    for (float v : silent().captured()) p = std::max(p, std::fabs(v));
    silent().ClearCapture();
    return p;
  }
  Context ctx;
  AudioSystem* audio = nullptr;
  AudioSource* src = nullptr;
};

TEST_F(Source, TheSilentTwinKeepsExactTimeFromTheFrames) {
  // The expected count is 1000 frames times dt times rate: 1000 / 60 * 44100 = 735000 and 1000 *
  // 0.013 * 48000 = 624000. The tolerance of one sample over the whole run means that rounding in
  // single frames must not add up.
  for (auto [rate, dt, frames] : {std::tuple{44100, 1.0f / 60, 735000ull}, std::tuple{48000, 0.013f, 624000ull}}) {
    Context c;
    AudioMixerSettings s;
    s.sampleRate = rate;
    AudioMixer& m = AudioSystem::Install(c, AudioBackend::Silent, s).mixer();
    c.RunFrames(1000, dt);
    EXPECT_NEAR(static_cast<double>(m.framesMixed()), static_cast<double>(frames), 1.0) << rate;
  }
  // Game time stopping (pause) does not stop sound time.
  Time::SetTimeScale(0);
  auto before = audio->mixer().framesMixed();
  ctx.RunFrames(10, 0.02f);
  // 10 frames of 0.02 s at 48000 samples a second make 9600.
  EXPECT_EQ(audio->mixer().framesMixed() - before, 9600u);
  Time::SetTimeScale(1);
}

TEST_F(Source, PlaysItsClipToTheEndAndReportsWhereItIs) {
  src->SetClip(Tone(0.5f));
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  ctx.RunFrames(15, 0.02f);
  EXPECT_NEAR(src->time(), 0.3f, 1e-4f);
  EXPECT_GT(CapturedPeak(), 0.49f);
  // 26 frames make 0.52 s, just past the clip's 0.5 s, so the source has stopped and its position
  // is back at zero.
  ctx.RunFrames(11, 0.02f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0f);

  // A position set while stopped is where the next Play starts.
  src->SetTime(0.25f);
  src->Play();
  ctx.Step(0.02f);
  EXPECT_NEAR(src->time(), 0.27f, 1e-4f);
  // Set while playing, it jumps there.
  src->SetTime(0.1f);
  ctx.Step(0.02f);
  EXPECT_NEAR(src->time(), 0.12f, 1e-4f);
}

TEST_F(Source, AOneShotPlaysOverTheClipWithoutInterruptingIt) {
  src->SetClip(Tone(2.0f, 0.2f));
  src->SetLoop(true);
  src->Play();
  ctx.RunFrames(5, 0.02f);
  src->PlayOneShot(Tone(0.1f, 0.3f, "shot"), 0.5f);
  EXPECT_EQ(src->voiceCount(), 2);
  ctx.RunFrames(2, 0.02f);
  // The looping clip and the shot add up: 0.2 + 0.3 * 0.5 = 0.35.
  EXPECT_NEAR(CapturedPeak(), 0.2f + 0.3f * 0.5f, 1e-3f);
  EXPECT_TRUE(src->isPlaying());
  // Seven frames since Play, 7 * 0.02 = 0.14; the shot has not moved the clip's position.
  EXPECT_NEAR(src->time(), 0.14f, 1e-4f);
  // Brings the shot to 12 frames, or 0.24 s, well past its 0.1 s.
  ctx.RunFrames(10, 0.02f);
  EXPECT_EQ(src->voiceCount(), 1);  // the shot is over, the clip plays on
  EXPECT_TRUE(src->isPlaying());
  // Stop ends both.
  src->PlayOneShot(Tone(0.1f, 0.3f, "shot"));
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->voiceCount(), 0);
}

TEST_F(Source, PauseHoldsThePlaceAndMuteSilencesWhileTimeRunsOn) {
  src->SetClip(Tone(1.0f));
  src->Play();
  ctx.RunFrames(5, 0.02f);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  ctx.RunFrames(5, 0.02f);
  // Five frames before the pause make 0.1 s; the five after it would have brought 0.2 had time run
  // on.
  EXPECT_NEAR(src->time(), 0.1f, 0.005f);  // held (within the pause fade)
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());

  src->SetMute(true);
  ctx.Step(0.02f);  // the mute glides down
  // Drops the samples of the glide, so the exact zero below is measured on full silence.
  silent().ClearCapture();
  float before = src->time();
  ctx.RunFrames(10, 0.02f);
  EXPECT_EQ(CapturedPeak(), 0.0f);
  EXPECT_NEAR(src->time() - before, 0.2f, 1e-4f);
  src->SetMute(false);
  src->SetVolume(0.5f);
  // Volume and mute changes are given two frames to settle before the capture is cleared; after
  // that the peak is 0.5 * 0.5 = 0.25.
  ctx.RunFrames(2, 0.02f);
  silent().ClearCapture();
  ctx.Step(0.02f);
  EXPECT_NEAR(CapturedPeak(), 0.25f, 1e-4f);
}

TEST_F(Source, ADisabledOrInactiveSourcePlaysNothingAndDisablingStopsIt) {
  src->SetClip(Tone(1.0f));
  src->Play();
  src->SetEnabled(false);
  EXPECT_FALSE(src->isPlaying());
  // Both kinds of play are ignored while the source is disabled; neither is kept for later.
  src->Play();
  src->PlayOneShot(Tone(0.1f));
  EXPECT_EQ(src->voiceCount(), 0);
  src->SetEnabled(true);  // playOnAwake: enabling plays the clip, as the scene's sources do
  EXPECT_TRUE(src->isPlaying());
  src->gameObject().SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  src->PlayOneShot(Tone(0.1f));
  EXPECT_EQ(src->voiceCount(), 0);
  // Refused plays leave no entry: the log holds the first Play and the one caused by enabling.
  EXPECT_TRUE(audio->mixer().PlayLog().size() == 2u);  // the two plays while enabled
}

TEST_F(Source, ChangingTheClipStopsTheOldOne) {
  src->SetClip(Tone(1.0f));
  src->Play();
  ctx.RunFrames(3, 0.02f);
  // The position had reached 0.06 s, so the zero below shows that the swap resets it.
  src->SetClip(Tone(1.0f, 0.1f, "other"));
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(Source, SceneDataSetsTheFieldsAndABadClipIsNamed) {
  // The loader has to know the AudioSource type before it can build one from scene data.
  RegisterAudioComponents();
  Json doc = Json::parse(R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "clip": "audio/sfx/click.wav", "volume": 0.4, "mute": true, "loop": true,
       "playOnAwake": false}]}]})");
  LoadResult r = Loader::LoadScene(ctx, doc, "scene.json");
  ASSERT_TRUE(r.ok()) << r.error;
  auto* s = r.roots[0]->GetComponent<AudioSource>();
  ASSERT_TRUE(s && s->clip());
  EXPECT_EQ(s->clip()->name(), "audio/sfx/click.wav");
  EXPECT_FLOAT_EQ(s->volume(), 0.4f);
  EXPECT_TRUE(s->mute());
  EXPECT_TRUE(s->loop());
  EXPECT_FALSE(s->isPlaying());

  // A file that does not exist, a path that climbs out with "..", and a number where a string
  // belongs. Each is pasted in as raw JSON, and the error must name both the scene file and the
  // field.
  for (const char* clip : {R"("audio/none.wav")", R"("../etc/passwd")", "3"}) {
    Json bad = Json::parse(
        std::string(R"({"objects": [{"name": "M", "components": [{"type": "AudioSource", "clip": )") + clip + "}]}]}");
    r = Loader::LoadScene(ctx, bad, "bad.json");
    EXPECT_FALSE(r.ok()) << clip;
    EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("clip"), std::string::npos) << r.error;
  }
}

TEST(SourceWithoutAudio, WarnsAndStaysQuiet) {
  Context ctx;
  // Drops warnings logged earlier, so the count below is this test's own.
  Log::Clear();
  auto* s = ctx.CreateObject("x")->AddComponent<AudioSource>();
  s->SetClip(Tone(0.1f));
  s->Play();
  s->PlayOneShot(Tone(0.1f));
  EXPECT_FALSE(s->isPlaying());
  // Two plays give a single warning, so a source without audio does not flood the log.
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
}

}  // namespace
