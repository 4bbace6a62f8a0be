#pragma once
// One row of the music manager's table: a track and its clip.
#include "audio/Music.h"
#include "engine/audio/audio_source.h"
#include "engine/serialize.h"

namespace game {

struct MusicTable {
  game::Music music = game::Music::Login;
  engine::AudioClipPtr clip;

  static void Reflect(engine::Fields<MusicTable>& f) {
    f("music", &MusicTable::music);
    f("clip", &MusicTable::clip);
  }
};

}  // namespace game
