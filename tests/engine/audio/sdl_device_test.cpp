#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/context.h"
#include "engine/log.h"

namespace {

using namespace engine;

// The tests run with SDL's dummy audio driver, which pulls buffers on its own thread as a real
// device does.
TEST(SdlAudioDevice, OpensAndPullsTheMixerOnItsOwnThreadOrFallsBackToSilent) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the machine's own sound card
  Log::Clear();
  Context ctx;
  AudioSystem& audio = AudioSystem::Install(ctx, AudioBackend::Device);
  if (audio.silentDevice()) {
    // No driver at all on this machine: the fallback is the silent twin, said once.
    EXPECT_TRUE(Log::Contains("Audio: no"));
    GTEST_SKIP() << "no SDL audio driver";
  }
  EXPECT_TRUE(audio.device().realtime());
  auto group = audio.mixer().CreateGroup();
  auto clip = AudioClip::Create("hum", 1, 22050, std::vector<float>(22050, 0.1f));
  auto voice = audio.mixer().Play(group, clip, 1, true);
  // Wait (up to a generous bound) for the device to have mixed some audio.
  for (int i = 0; i < 200 && audio.mixer().framesMixed() < 4096; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(audio.mixer().framesMixed(), 4096u);
  EXPECT_TRUE(audio.mixer().Query(voice).active);
  // Stepping frames does not advance a real device's clock by hand.
  auto before = audio.mixer().framesMixed();
  ctx.Step(10.0f);
  EXPECT_LT(audio.mixer().framesMixed() - before, 48000u * 5);
}

}  // namespace
