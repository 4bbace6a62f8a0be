#pragma once
// The mixer: voices (clips playing) in groups (one per audio source), summed to stereo float
// at the output rate. Each voice resamples its clip to the output rate, fades in and out over
// a few milliseconds when it starts, stops, pauses or resumes (no clicks), and follows gain
// changes smoothly. A soft limiter on the sum keeps many overlapping shots from clipping.
//
// Threads: every method may be called from the game's thread while Mix runs on the audio
// device's thread; they share one lock, held only briefly. Clips are immutable and shared.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Limiter;

struct AudioMixerSettings {
  int sampleRate = 48000;
  float fadeSeconds = 0.004f;      // start, stop, pause and resume fades
  float gainRampSeconds = 0.01f;   // gain and mute changes glide over this
  float limiterThreshold = 0.89f;  // about -1 dBFS
  float limiterLookaheadSeconds = 0.0015f;
  float limiterReleaseSeconds = 0.15f;
  int maxVoices = 64;
};

// 0 is none. A voice id stays unique: once its voice ends, the id reads as inactive forever.
using AudioVoiceId = std::uint64_t;
using AudioGroupId = std::uint64_t;

struct AudioVoiceState {
  bool active = false;  // started and not yet ended or stopped
  double seconds = 0;   // position in the clip
};

// A record of a voice start, for tests that assert what plays when.
struct AudioPlayEvent {
  std::uint64_t frame = 0;  // the mixer's frame clock when the voice was started
  std::string clip;
  AudioGroupId group = 0;
  float gain = 1;
  bool loop = false;
};

class AudioMixer {
 public:
  explicit AudioMixer(AudioMixerSettings settings = {});
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int sampleRate() const;
  // The device may grant another rate than asked for; set before the first Mix.
  void SetSampleRate(int rate);
  // How many frames the limiter's look-ahead delays the output by.
  int latencyFrames() const;

  AudioGroupId CreateGroup();
  void DestroyGroup(AudioGroupId group);  // its voices fade out
  void SetGroupGain(AudioGroupId group, float gain);
  void SetGroupMuted(AudioGroupId group, bool muted);  // muted voices still advance
  void SetGroupPaused(AudioGroupId group, bool paused);
  void SetMasterGain(float gain);

  // Starts a clip at `startSeconds`. When every voice is busy, the oldest non-looping voice
  // gives way. Returns 0 (nothing plays) for a null clip or an unknown group.
  AudioVoiceId Play(AudioGroupId group, const AudioClipPtr& clip, float gain, bool loop, double startSeconds = 0);
  void Stop(AudioVoiceId voice);  // fades out
  void StopGroup(AudioGroupId group);
  void SetLoop(AudioVoiceId voice, bool loop);
  AudioVoiceState Query(AudioVoiceId voice) const;
  int ActiveVoices() const;
  int ActiveVoices(AudioGroupId group) const;

  // Renders `frames` stereo frames (interleaved L R) and advances every voice. Audio thread.
  void Mix(float* out, int frames);
  // Moves every voice, fade and the clock on by `frames` exactly as Mix does, without making a
  // sound: for an output nobody hears. The next Mix starts the limiter afresh, as an output
  // switched on.
  void Skip(int frames);
  // Frames rendered since the mixer was made: the mixer's clock.
  std::uint64_t framesMixed() const;
  double timeSeconds() const;

  // The most recent voice starts, oldest first (bounded).
  std::vector<AudioPlayEvent> PlayLog() const;
  void ClearPlayLog();

 private:
  struct Voice;
  struct Group;
  Group* FindGroup(AudioGroupId id);
  const Group* FindGroup(AudioGroupId id) const;
  Voice* FindVoice(AudioVoiceId id);
  const Voice* FindVoice(AudioVoiceId id) const;
  void BeginFade(Voice& v, float target);
  // Heard: adds the voice into `acc`; unheard: only moves it on (acc unused).
  template <bool kHeard>
  void RenderVoice(Voice& v, const Group& g, float* acc, int frames);
  template <bool kHeard>
  bool AdvanceVoices(float* out, int frames);  // true when any voice played
  void FinishBuffer(int frames);

  mutable std::mutex mutex_;
  AudioMixerSettings settings_;
  std::vector<Voice> voices_;
  std::vector<Group> groups_;
  std::unique_ptr<Limiter> limiter_;
  bool limiterStale_ = false;  // frames were skipped since it last ran
  float masterGain_ = 1;
  std::uint64_t frames_ = 0;
  std::uint64_t nextVoiceSerial_ = 1;
  std::uint64_t nextGroupSerial_ = 1;
  std::vector<AudioPlayEvent> playLog_;
};

}  // namespace engine
