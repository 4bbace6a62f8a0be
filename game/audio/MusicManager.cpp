/*
 * Builds a lookup from the scene's track rows on waking, then at start finds an audio source,
 * applies the stored sound switch and begins the Login track. Later requests use the same lookup
 * and act on that single source; while there is none they do nothing. The sound switch only mutes,
 * so it neither pauses a track nor resumes a paused one.
 */
#include "audio/MusicManager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "storage/RuntimeStorageData.h"

namespace game {

// The rows of the manager's table.
void MusicTable::Reflect(engine::Fields<MusicTable>& f) {
  f("music", &MusicTable::music);
  f("clip", &MusicTable::clip);
}

void MusicManager::Reflect(engine::Fields<MusicManager>& f) {
  f("musics", &MusicManager::musics);
  f("audioSource", &MusicManager::audioSource);
}

void MusicManager::Awake() {
  GlobalSingleton<MusicManager>::Awake();
  // The base Awake may end this object's life, so the lookup is built only for a manager that
  // survives it.
  if (!IsAlive()) return;
  for (const MusicTable& row : musics) {
    if (!musicDics.emplace(row.music, row.clip).second)
      engine::Log::Error("MusicManager: the track " + engine::EnumName(row.music) +
                         " is listed twice in the music table; the second entry is ignored");
  }
}

void MusicManager::Start() { StartRoutine(StartSequence()); }

engine::Routine MusicManager::StartSequence() {
  if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
  // The sound switch must be known before the first note; load the store now if no one has.
  if (!RuntimeStorageData::Sound) RuntimeStorageData::ReadData();
  // If there is still no record after loading, sound counts as on.
  bool soundOn = RuntimeStorageData::Sound ? RuntimeStorageData::Sound->isSound : true;
  // The mute is set before the track starts, so not even its first moment is heard with sound off.
  if (audioSource) audioSource->SetMute(!soundOn);
  if (!musics.empty()) PlaySound(game::Music::Login, 1);
  co_return;
}

engine::AudioClipPtr MusicManager::ConverToClip(game::Music music) const {
  auto it = musicDics.find(music);
  return it == musicDics.end() ? nullptr : it->second;
}

void MusicManager::PlaySound(game::Music music, float volume) {
  if (!audioSource) return;
  audioSource->Pause();
  audioSource->SetClip(ConverToClip(music));
  audioSource->SetLoop(true);
  audioSource->SetVolume(volume);
  audioSource->SetTime(0);
  audioSource->Play();
}

void MusicManager::PauseSound() {
  if (audioSource) audioSource->Pause();
}

void MusicManager::UnPauseSound() {
  if (audioSource) audioSource->UnPause();
}

void MusicManager::Turn(bool isEnble) {
  if (audioSource) audioSource->SetMute(!isEnble);
}

}  // namespace game
