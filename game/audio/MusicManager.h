#pragma once
// The background music: one looping audio source that runs on across every scene load. It
// starts the `Login` track when it starts, muted when the stored sound switch is off (the
// track still advances, so unmuting joins it where it is).
#include <map>
#include <vector>

#include "audio/Music.h"
#include "audio/MusicTable.h"
#include "core/GlobalSingleton.h"
#include "engine/audio/audio_source.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"

namespace game {

class MusicManager : public GlobalSingleton<MusicManager> {
 public:
  std::vector<MusicTable> musics;  // scene data
  std::map<game::Music, engine::AudioClipPtr> musicDics;

  static void Reflect(engine::Fields<MusicManager>& f);
  const char* TypeName() const override { return "MusicManager"; }

  // Pauses, sets the track's clip (none when the table lacks it), loop on, the volume, and
  // plays from the start.
  void PlaySound(game::Music music, float volume);
  void PauseSound();
  void UnPauseSound();
  void Turn(bool isEnble);  // false mutes, true unmutes
  engine::AudioClipPtr ConverToClip(game::Music music) const;

  engine::AudioSource* channel() const { return audioSource.Get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartSequence();
  engine::Ref<engine::AudioSource> audioSource;  // scene data, else this object's own source
};

}  // namespace game
