#include "weapons/RegisterWeapons.h"

#include "audio/RegisterAudio.h"
#include "core/Enums.h"
#include "engine/serialize.h"
#include "objects/RegisterObjects.h"
#include "spawn/RegisterSpawn.h"
#include "weapons/WeaponCore.h"

namespace game {

void RegisterWeapons() {
  RegisterCoreEnums();
  RegisterObjects();
  RegisterSpawn();
  RegisterAudio();
  engine::RegisterComponent<WeaponCore>("WeaponCore");
}

}  // namespace game
