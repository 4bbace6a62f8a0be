#pragma once
// The sound effects of the play scene, as scene and template data name them.
#include <cstdint>

namespace game {

// RagdollHit and RobotHit have clips but no behaviour plays them.
enum class Sound : std::int32_t {
  Spawned = 0,
  RagdollHit = 1,
  AK47 = 2,
  Sniper = 3,
  Shotgun = 4,
  Pistol = 5,
  Bow = 6,
  RobotHit = 7,
  SpawnedRagdoll = 8,
  SpawnedRobot = 9,
  // Blasts, played where they go off. Values are appended: stored numbers keep their meaning.
  Explosion = 10,
  FireExplosion = 11,
  NuclearExplosion = 12,
};

}  // namespace game
