/*
 * Ties a mixer to an output device for one context. A real device pulls audio from its own thread,
 * while the silent one is driven from EndOfFrame by the frame's unscaled time.
 */
#include "engine/audio/audio_system.h"

#include "engine/context.h"

namespace engine {

AudioSystem::AudioSystem(Context& ctx, AudioBackend backend, AudioMixerSettings settings)
    : ctx_(ctx), mixer_(std::make_shared<AudioMixer>(settings)) {
  if (backend == AudioBackend::Device) device_ = SdlAudioDevice::Open(*mixer_, settings.sampleRate);
  // Reached when no real device was asked for and also when opening one failed. silent_ only
  // points into device_, and stays null with a real device.
  if (!device_) {
    auto silent = std::make_unique<SilentAudioDevice>(*mixer_);
    silent_ = silent.get();
    device_ = std::move(silent);
  }
}

// The device goes first: a real one stops calling into the mixer before the mixer dies.
AudioSystem::~AudioSystem() { device_.reset(); }

AudioSystem& AudioSystem::Install(Context& ctx, AudioBackend backend, AudioMixerSettings settings) {
  // A second call gets the existing system, and its backend and settings are ignored.
  if (AudioSystem* s = ctx.GetSystem<AudioSystem>()) return *s;
  return ctx.AddSystem<AudioSystem>(ctx, backend, settings);
}

AudioSystem* AudioSystem::Of(Context& ctx) { return ctx.GetSystem<AudioSystem>(); }

void AudioSystem::EndOfFrame() {
  if (silent_) silent_->Advance(ctx_.time().unscaledDeltaTime);
}

}  // namespace engine
