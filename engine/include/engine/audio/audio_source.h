#pragma once
// An audio source plays its clip (one at a time; Play restarts it) and any number of
// one-shots over it. Volume and mute apply to everything the source plays, one-shots
// included; a one-shot's own scale multiplies in. A source that is disabled, or whose object
// is inactive, plays nothing when asked, and disabling it stops what it plays.
//
// Data fields: "clip" (a WAV path under the assets folder, or null), "volume" (0..1),
// "mute", "loop", "playOnAwake".
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();
  const char* TypeName() const override { return "AudioSource"; }

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the one playing and rewinds to 0.
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool m);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  bool playOnAwake = true;

  // Playback position of the clip in seconds. While it plays: where it is. Otherwise: where
  // the next Play starts (0 after Stop or the clip's end). Setting it while playing jumps
  // there; a Play right after a set starts at the set position, any other Play at 0.
  float time() const;
  void SetTime(float seconds);

  void Play();
  void Stop();  // the clip and the one-shots
  void Pause();
  void UnPause();
  bool isPlaying() const;  // the clip (not the one-shots), and not paused
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  // Voices of this source now sounding (clip and one-shots).
  int voiceCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<AudioSource>& f);

 private:
  std::shared_ptr<AudioMixer> Mixer() const;
  AudioGroupId Group(AudioMixer& mixer);
  void PushGroupState();

  AudioClipPtr clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool paused_ = false;
  float pendingTime_ = 0;
  bool seekPending_ = false;  // SetTime since the last Play: the next Play starts at pendingTime_
  AudioVoiceId voice_ = 0;
  AudioGroupId group_ = 0;
  std::weak_ptr<AudioMixer> groupMixer_;  // the mixer group_ belongs to
};

// Clip fields in data: a path under the assets folder ("audio/sfx/ak47.wav") or null.
template <>
struct FieldTraits<AudioClipPtr> {
  static void Read(const Json& j, AudioClipPtr& v, LoadContext& ctx);
  static void Remap(AudioClipPtr&, const Remap&) {}
  static Json Write(const AudioClipPtr& v);
};

// Registers the audio components with the data loader (idempotent).
void RegisterAudioComponents();

}  // namespace engine
