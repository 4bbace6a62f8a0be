#include <SDL.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/log.h"

namespace engine {
namespace {
void Callback(void* user, Uint8* stream, int len) {
  // Runs on SDL's audio thread; the mixer takes its own lock.
  static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, int preferredRate, int bufferFrames) {
  bool owns = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: no audio system (") + SDL_GetError() + "); sound is off");
      return nullptr;
    }
    owns = true;
  }
  SDL_AudioSpec want{};
  want.freq = preferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // Only the rate and buffer size may differ: SDL converts format and channels for us.
  SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (id == 0) {
    Log::Warning(std::string("Audio: no output device (") + SDL_GetError() + "); sound is off");
    if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mixer.SetSampleRate(have.freq);
  auto dev = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
  dev->device_ = id;
  dev->rate_ = have.freq;
  dev->ownsSubsystem_ = owns;
  SDL_PauseAudioDevice(id, 0);
  Log::Info("Audio: output at " + std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) +
            "-frame buffers (" + SDL_GetCurrentAudioDriver() + ")");
  return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
