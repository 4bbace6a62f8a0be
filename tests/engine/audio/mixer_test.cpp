#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioGroupId;
using engine::AudioMixer;
using engine::AudioMixerSettings;
using engine::AudioVoiceId;

// No fades, no ramps, no look-ahead: what is mixed can be compared sample for sample.
AudioMixerSettings Exact(int rate = 48000) {
  AudioMixerSettings s;
  s.sampleRate = rate;
  s.fadeSeconds = 0;
  s.gainRampSeconds = 0;
  s.limiterLookaheadSeconds = 0;
  return s;
}

AudioClipPtr Constant(float value, int frames, int rate = 48000, const char* name = "dc") {
  return AudioClip::Create(name, 1, rate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

AudioClipPtr Sine(float hz, float seconds, int rate, float amp = 0.5f) {
  const auto r = static_cast<float>(rate);
  std::vector<float> v(static_cast<std::size_t>(seconds * r));
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = amp * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / r);
  return AudioClip::Create("sine", 1, rate, std::move(v));
}

// One channel of one frame of interleaved stereo.
float At(const std::vector<float>& out, int frame, int channel = 0) {
  return out[static_cast<std::size_t>(frame) * 2 + static_cast<std::size_t>(channel)];
}

std::vector<float> Render(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  m.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, SumsVoicesWithTheirVoiceGroupAndMasterGains) {
  AudioMixer m(Exact());
  auto a = m.CreateGroup();
  auto b = m.CreateGroup();
  m.SetGroupGain(b, 0.5f);
  m.SetMasterGain(0.8f);
  m.Play(a, Constant(0.25f, 1000), 1.0f, false);
  m.Play(a, Constant(0.125f, 1000), 2.0f, false);  // voice gain
  m.Play(b, Constant(0.5f, 1000), 1.0f, false);    // group gain
  auto stereo = AudioClip::Create("st", 2, 48000, {0.1f, -0.1f, 0.1f, -0.1f});
  m.Play(a, stereo, 1.0f, true);
  auto out = Render(m, 100);
  const float mono = 0.8f * (0.25f + 0.25f + 0.25f);
  for (int i = 0; i < 100; ++i) {
    EXPECT_NEAR(At(out, i), mono + 0.8f * 0.1f, 1e-6f) << i;
    EXPECT_NEAR(At(out, i, 1), mono - 0.8f * 0.1f, 1e-6f) << i;
  }
  EXPECT_EQ(m.ActiveVoices(), 4);
  EXPECT_EQ(m.ActiveVoices(b), 1);
}

TEST(AudioMixer, AMutedGroupIsSilentButItsVoicesKeepTime) {
  AudioMixer m(Exact());
  auto g = m.CreateGroup();
  m.SetGroupMuted(g, true);
  auto v = m.Play(g, Constant(0.5f, 48000), 1.0f, false);
  auto out = Render(m, 4800);
  for (float s : out) ASSERT_EQ(s, 0.0f);
  EXPECT_NEAR(m.Query(v).seconds, 0.1, 1e-9);
  m.SetGroupMuted(g, false);
  out = Render(m, 10);
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
}

TEST(AudioMixer, VoicesEndOnTheirLastFrameOrWrapWhenLooping) {
  AudioMixer m(Exact());
  auto g = m.CreateGroup();
  auto once = m.Play(g, Constant(0.25f, 150), 1.0f, false);
  std::vector<float> ramp = {0.0f, 0.1f, 0.2f, 0.3f};
  auto looped = m.Play(g, AudioClip::Create("ramp", 1, 48000, ramp), 1.0f, true);
  auto out = Render(m, 200);
  EXPECT_NEAR(At(out, 149), 0.25f + 0.1f, 1e-6f);  // frame 149: the one-shot's last frame
  EXPECT_NEAR(At(out, 150), 0.2f, 1e-6f);          // then only the loop
  EXPECT_FALSE(m.Query(once).active);
  ASSERT_TRUE(m.Query(looped).active);
  EXPECT_NEAR(m.Query(looped).seconds, 0.0, 1e-9);  // 200 frames = 50 turns of 4
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(At(out, 150 + i), 0.25f + 0.1f * ((150 + i) % 4) - 0.25f, 1e-6f);
}

TEST(AudioMixer, StartsAtAPositionAndPausingHoldsIt) {
  AudioMixer m(Exact());
  auto g = m.CreateGroup();
  auto v = m.Play(g, Constant(0.5f, 48000), 1.0f, false, 0.5);
  Render(m, 480);
  EXPECT_NEAR(m.Query(v).seconds, 0.51, 1e-9);
  m.SetGroupPaused(g, true);
  auto out = Render(m, 480);
  EXPECT_EQ(At(out, 479), 0.0f);
  EXPECT_NEAR(m.Query(v).seconds, 0.51, 1e-9);
  m.SetGroupPaused(g, false);
  Render(m, 480);
  EXPECT_NEAR(m.Query(v).seconds, 0.52, 1e-9);
}

TEST(AudioMixer, ResamplesToTheOutputRateKeepingPitchAndLength) {
  // A 441 Hz tone recorded at 22050 Hz, played at 48000 Hz: the same pitch, the same length.
  AudioMixer m(Exact(48000));
  auto g = m.CreateGroup();
  auto v = m.Play(g, Sine(441.0f, 1.0f, 22050), 1.0f, false);
  auto out = Render(m, 48000 - 10);
  EXPECT_TRUE(m.Query(v).active);
  int crossings = 0;
  float maxStep = 0;
  for (int i = 1; i < 48000 - 10; ++i) {
    crossings += (At(out, i - 1) < 0) != (At(out, i) < 0);
    if (i > 3) maxStep = std::max(maxStep, std::fabs(At(out, i) - At(out, i - 1)));  // past the onset
  }
  EXPECT_NEAR(crossings, 882, 2);
  // The sine's steepest step at 48 kHz is 2*pi*441/48000*0.5 = 0.0289: no interpolation spikes.
  EXPECT_LT(maxStep, 0.031f);
  Render(m, 20);
  EXPECT_FALSE(m.Query(v).active);
}

TEST(AudioMixer, FadesMakeStartsStopsAndPausesClickFree) {
  AudioMixerSettings s = Exact();
  s.fadeSeconds = 0.004f;  // 192 frames
  AudioMixer m(s);
  auto g = m.CreateGroup();
  auto v = m.Play(g, Constant(0.8f, 48000), 1.0f, true);
  auto maxStep = [](const std::vector<float>& o, float prev) {
    float worst = 0;
    for (std::size_t i = 0; i < o.size(); i += 2) {
      worst = std::max(worst, std::fabs(o[i] - prev));
      prev = o[i];
    }
    return worst;
  };
  auto out = Render(m, 400);
  EXPECT_LT(maxStep(out, 0), 0.8f / 192 + 1e-4f);  // started from silence in a ramp
  EXPECT_NEAR(out.back(), 0.8f, 1e-6f);
  m.SetGroupPaused(g, true);
  out = Render(m, 400);
  EXPECT_LT(maxStep(out, 0.8f), 0.8f / 192 + 1e-4f);
  EXPECT_EQ(out.back(), 0.0f);
  m.SetGroupPaused(g, false);
  Render(m, 400);
  m.Stop(v);
  EXPECT_FALSE(m.Query(v).active);  // stopped at once for the caller...
  out = Render(m, 400);
  EXPECT_LT(maxStep(out, 0.8f), 0.8f / 192 + 1e-4f);  // ...and faded out for the listener
  EXPECT_EQ(m.ActiveVoices(), 0);
}

TEST(AudioMixer, TheLimiterLeavesNormalLevelsAloneAndTamesPileUps) {
  AudioMixerSettings s;  // default look-ahead and release
  s.fadeSeconds = 0;
  AudioMixer m(s);
  const int lag = m.latencyFrames();
  EXPECT_GT(lag, 0);
  auto g = m.CreateGroup();
  m.Play(g, Sine(440, 0.5f, 48000, 0.6f), 1.0f, false);
  auto out = Render(m, 12000);
  auto ref = Sine(440, 0.5f, 48000, 0.6f)->data();
  for (int i = lag; i < 12000; ++i) ASSERT_NEAR(At(out, i), ref[static_cast<std::size_t>(i - lag)], 1e-5f) << i;

  // Sixteen full-scale shots at once: never past full scale, and not squashed to nothing.
  AudioMixer pile(s);
  auto pg = pile.CreateGroup();
  for (int k = 0; k < 16; ++k)
    pile.Play(pg, Sine(220.0f + 30.0f * static_cast<float>(k), 0.5f, 48000, 1.0f), 1.0f, false);
  out = Render(pile, 24000);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.8f);
}

TEST(AudioMixer, AFullMixerLetsTheOldestOneShotGiveWay) {
  AudioMixerSettings s = Exact();
  s.maxVoices = 3;
  AudioMixer m(s);
  auto g = m.CreateGroup();
  auto music = m.Play(g, Constant(0.1f, 48000), 1.0f, true);
  auto first = m.Play(g, Constant(0.1f, 48000), 1.0f, false);
  auto second = m.Play(g, Constant(0.1f, 48000), 1.0f, false);
  auto third = m.Play(g, Constant(0.1f, 48000), 1.0f, false);
  EXPECT_TRUE(m.Query(music).active);
  EXPECT_FALSE(m.Query(first).active);
  EXPECT_TRUE(m.Query(second).active);
  EXPECT_TRUE(m.Query(third).active);
  EXPECT_EQ(m.ActiveVoices(), 3);
}

TEST(AudioMixer, RefusesWhatCannotPlayAndLogsWhatStarts) {
  AudioMixer m(Exact());
  auto g = m.CreateGroup();
  EXPECT_EQ(m.Play(g, nullptr, 1, false), 0u);
  EXPECT_EQ(m.Play(g + 99, Constant(0.1f, 10), 1, false), 0u);
  EXPECT_EQ(m.Play(g, AudioClip::Create("empty", 1, 48000, {}), 1, false), 0u);
  m.DestroyGroup(g);
  EXPECT_EQ(m.Play(g, Constant(0.1f, 10), 1, false), 0u);

  auto h = m.CreateGroup();
  Render(m, 96);
  m.Play(h, Constant(0.1f, 10, 48000, "shot"), 0.5f, false);
  auto log = m.PlayLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].clip, "shot");
  EXPECT_EQ(log[0].frame, 96u);
  EXPECT_EQ(log[0].gain, 0.5f);
}

// An output nobody hears skips the rendering; every voice must still move, fade, loop, pause
// and end on the frame it would have, or a headless game would behave unlike a heard one.
TEST(AudioMixer, SkippingMovesEveryVoiceAsMixingDoes) {
  AudioMixer heard, unheard;  // default fades, ramps and look-ahead
  struct Script {
    AudioGroupId group = 0, paused = 0, muted = 0, doomed = 0;
    std::vector<AudioVoiceId> voices;
  } sh, su;
  auto setUp = [](AudioMixer& m, Script& s) {
    s.group = m.CreateGroup();
    s.paused = m.CreateGroup();
    s.muted = m.CreateGroup();
    s.doomed = m.CreateGroup();
    m.SetGroupMuted(s.muted, true);
    s.voices = {
        m.Play(s.group, Constant(0.2f, 1500), 1, false),          // ends inside a buffer
        m.Play(s.group, Sine(440, 0.13f, 22050), 0.7f, true),     // resampled loop
        m.Play(s.paused, Sine(220, 1.0f, 44100), 1, false),       // paused, then resumed
        m.Play(s.muted, Constant(0.3f, 20000, 32000), 1, false),  // muted keeps time
        m.Play(s.doomed, Constant(0.1f, 96000), 1, true),         // its group destroyed
        m.Play(s.group, Constant(0.4f, 40000), 1, false, 0.5),    // started part way
        m.Play(s.group, AudioClip::Create("st", 2, 48000, std::vector<float>(9000, 0.2f)), 1, false),
    };
  };
  setUp(heard, sh);
  setUp(unheard, su);
  std::vector<float> out(2 * 960);
  for (int buffer = 0; buffer < 60; ++buffer) {
    for (auto [m, s] : {std::pair{&heard, &sh}, std::pair{&unheard, &su}}) {
      if (buffer == 3) m->SetGroupPaused(s->paused, true);
      if (buffer == 9) m->SetGroupPaused(s->paused, false);
      if (buffer == 5) m->SetGroupGain(s->group, 0.3f);
      if (buffer == 7) m->Stop(s->voices[1]);
      if (buffer == 8) m->DestroyGroup(s->doomed);
      if (buffer == 12) s->voices.push_back(m->Play(s->group, Constant(0.5f, 700), 1, false));
    }
    const int frames = buffer % 2 ? 960 : 441;
    heard.Mix(out.data(), frames);
    unheard.Skip(frames);
    ASSERT_EQ(heard.framesMixed(), unheard.framesMixed());
    ASSERT_EQ(heard.ActiveVoices(), unheard.ActiveVoices()) << buffer;
    for (std::size_t i = 0; i < sh.voices.size(); ++i) {
      const auto a = heard.Query(sh.voices[i]), b = unheard.Query(su.voices[i]);
      ASSERT_EQ(a.active, b.active) << "buffer " << buffer << " voice " << i;
      ASSERT_EQ(a.seconds, b.seconds) << "buffer " << buffer << " voice " << i;
    }
  }
  EXPECT_EQ(heard.ActiveVoices(), 1);  // only the paused one is left
  // Heard again after a skip: the limiter's delay line forgot the samples it held from before
  // (they would sound out of place), so the output starts from silence, late by the look-ahead.
  heard.Skip(960);
  heard.Mix(out.data(), 960);
  const int late = heard.latencyFrames();
  ASSERT_GT(late, 0);
  for (int i = 0; i < late; ++i) EXPECT_EQ(At(out, i), 0.0f) << i;
  EXPECT_NE(At(out, late), 0.0f);
}

}  // namespace
