#pragma once
// One row of the music manager's table: a track and its clip.
#include "audio/Music.h"
#include "engine/audio/audio_source.h"
#include "engine/serialize_fwd.h"

namespace game {

struct MusicTable {
  game::Music music = game::Music::Login;
  engine::AudioClipPtr clip;

  static void Reflect(engine::Fields<MusicTable>& f);  // in MusicManager.cpp, with the table
};

}  // namespace game
