#pragma once
// The play scene's sound effects. Two channels (audio sources): the normal channel is the
// manager's own source, the special channel (figure sounds) comes from scene data. Sounds are
// named by `Sound` and looked up in the table `sounds`. Positional one-shots go through a pool
// of `Audio3D` emitters, children of the manager, made only when every emitter is busy.
//
// For one frame plus 2 s after the scene starts both channels are disabled: whatever is asked
// for then is not heard (the scene's own set-up noise stays silent). Both channels take the
// stored effects volume "VolumeNormal" at start.
//
// The `volume` arguments of the channel operations are kept for their callers but not applied:
// a channel's one-shots play at the channel's volume. Only the positional one-shot scales.
#include <deque>
#include <map>
#include <vector>

#include "audio/Audio3D.h"
#include "audio/Sound.h"
#include "audio/SoundTable.h"
#include "core/SceneSingleton.h"
#include "engine/audio/audio_source.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"

namespace game {

class SoundManager : public SceneSingleton<SoundManager> {
 public:
  engine::Ref<engine::AudioSource> audioSourceNormal;   // taken from this object at start
  engine::Ref<engine::AudioSource> audioSourceSpecial;  // scene data
  std::vector<SoundTable> sounds;                       // scene data
  std::map<game::Sound, engine::AudioClipPtr> soundDics;
  std::deque<engine::Ref<Audio3D>> queue3d;  // idle emitters, oldest first
  engine::RoutineHandle LoopSound;
  bool isPlayingAsync = false;

  static void Reflect(engine::Fields<SoundManager>& f);
  const char* TypeName() const override { return "SoundManager"; }

  // --- one-shots on the channels ---
  void PlayOnShot(game::Sound sound, float volume = 1);
  void PlayOnShot(const engine::AudioClipPtr& clip, float volume = 1);
  void PlaySound(game::Sound sound, float volumeMultiplier = 1);
  void PlayOneShotSpecial(game::Sound sound, float volume = 1);

  // --- the channels' own clips ---
  void Play(const engine::AudioClipPtr& clip, bool isActive, bool isLoop);
  void PlaySpecial(const engine::AudioClipPtr& clip, bool isActive, bool isLoop);
  void Stop();
  void StopSpecial();
  void DisableLoopSound();
  void PlayLoopInfinity(game::Sound sound);
  void PlayLoopSpecial(game::Sound sound);
  void PlayLoopSpecial(const engine::AudioClipPtr& clip);
  // Plays the segment of `clip` from `startTime` lasting `endTime` seconds, over and over,
  // until Stop, Play, PlaySpecial, PlaySoundUpdateVolume or DisableLoopSound.
  void PlaySoundLoopWithTime(const engine::AudioClipPtr& clip, float startTime, float endTime);

  // --- volume (3 s tweens in game time; a new one does not stop one already running) ---
  // Both channels glide from the normal channel's volume to `toVolume`.
  void VolumeChange(float toVolume);
  // Plays `clip` once on the normal channel, its volume rising from min to max.
  void PlaySoundUpdateVolume(const engine::AudioClipPtr& clip, float minVolume, float maxVolume);

  // --- timed variants ---
  // A lock-out one-shot: while one plays (its clip's length, plus `delay`), others are dropped.
  void PlaySoundAsync(game::Sound sound);
  void PlaySoundAsyncWithDelay(game::Sound sound, float delay);
  void PlaySoundWithCounter(game::Sound sound, int counter);
  // Routines for the caller to start: wait `after` s, then `numberPlay` one-shots back to back.
  engine::Routine PlayOnShotCustom(game::Sound sound, float volume, float after, int numberPlay);
  engine::Routine PlayOnShotSpecial(game::Sound sound, float volume, float after, int numberPlay);

  // --- positional ---
  void PlaySoundAtLocation(game::Sound sound, engine::Vec3 position, float volumeMultiplier = 1);

  // --- lookups and switches ---
  // The clip of `sound`, or none when the table has no entry.
  engine::AudioClipPtr ConvertToClip(game::Sound sound) const;
  // The clip's length in seconds; 0 (with a warning) when the table has no entry.
  float GetSoundLength(game::Sound sound) const;
  void Turn(bool isEnable);  // false mutes both channels, true unmutes them

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartSequence();
  engine::Routine WakeUpSilence();
  engine::Routine LockOut(engine::AudioClipPtr clip, float hold);
  engine::Routine Repeat(engine::AudioClipPtr clip, int counter);
  engine::Routine Custom(engine::Ref<engine::AudioSource> channel, game::Sound sound, float after, int numberPlay);
  engine::AudioClipPtr ClipOrWarn(game::Sound sound) const;
  void PlayOn(engine::AudioSource* channel, const engine::AudioClipPtr& clip, bool isLoop);
};

}  // namespace game
