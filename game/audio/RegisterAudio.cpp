/*
 * Makes the audio part of the game known to the data loader, first the names of the enumeration
 * values and then the component types that scene data can hold.
 */
#include "audio/RegisterAudio.h"

#include "audio/Audio3D.h"
#include "audio/Music.h"
#include "audio/MusicManager.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "engine/audio/audio_source.h"
#include "engine/serialize.h"

namespace game {

void RegisterAudio() {
  // A value added to Sound needs its own pair here as well before data can refer to it by name.
  engine::RegisterEnum<game::Sound>({{"Spawned", Sound::Spawned},
                                     {"RagdollHit", Sound::RagdollHit},
                                     {"AK47", Sound::AK47},
                                     {"Sniper", Sound::Sniper},
                                     {"Shotgun", Sound::Shotgun},
                                     {"Pistol", Sound::Pistol},
                                     {"Bow", Sound::Bow},
                                     {"RobotHit", Sound::RobotHit},
                                     {"SpawnedRagdoll", Sound::SpawnedRagdoll},
                                     {"SpawnedRobot", Sound::SpawnedRobot},
                                     {"Explosion", Sound::Explosion},
                                     {"FireExplosion", Sound::FireExplosion},
                                     {"NuclearExplosion", Sound::NuclearExplosion}});
  engine::RegisterEnum<game::Music>({{"Login", Music::Login}, {"Main", Music::Main}});
  // The managers and the emitter all work on audio sources, so the engine's own audio components
  // are registered along with them.
  engine::RegisterAudioComponents();
  engine::RegisterComponent<SoundManager>("SoundManager");
  engine::RegisterComponent<MusicManager>("MusicManager");
  engine::RegisterComponent<Audio3D>("Audio3D");
}

}  // namespace game
