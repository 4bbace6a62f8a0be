#pragma once
// One row of the sound manager's table: a sound and its clip.
#include "audio/Sound.h"
#include "engine/audio/audio_source.h"
#include "engine/serialize_fwd.h"

namespace game {

struct SoundTable {
  game::Sound sound = game::Sound::Spawned;
  engine::AudioClipPtr clip;

  static void Reflect(engine::Fields<SoundTable>& f);  // in SoundManager.cpp, with the table
};

}  // namespace game
