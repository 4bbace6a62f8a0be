#pragma once
// The audio system of a context: its mixer and the device it plays on. Audio runs in real
// time, not game time: pausing the game (time scale 0) does not pause sounds. With the silent
// twin, the mixer advances by each frame's unscaled time at the end of the frame.
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/system.h"

namespace engine {

class Context;

enum class AudioBackend {
  Silent,  // no device: time kept exactly from the frames (tests, benchmarks, headless runs)
  Device,  // the SDL audio device; falls back to Silent (with a warning) when none opens
};

class AudioSystem : public System {
 public:
  AudioSystem(Context& ctx, AudioBackend backend, AudioMixerSettings settings = {});
  ~AudioSystem() override;

  // Adds the audio system to `ctx` (or returns the one it has).
  static AudioSystem& Install(Context& ctx, AudioBackend backend = AudioBackend::Silent,
                              AudioMixerSettings settings = {});
  // The context's audio system, or null when none was installed.
  static AudioSystem* Of(Context& ctx);

  AudioMixer& mixer() { return *mixer_; }
  // Shared so that sources can tell when the mixer has gone with its context.
  const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
  AudioDevice& device() { return *device_; }
  // The silent twin, or null when a real device plays.
  SilentAudioDevice* silentDevice() { return silent_; }

  void EndOfFrame() override;

 private:
  Context& ctx_;
  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioDevice> device_;
  SilentAudioDevice* silent_ = nullptr;
};

}  // namespace engine
