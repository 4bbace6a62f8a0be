#include "spawn/RegisterSpawn.h"

#include "core/Enums.h"
#include "engine/serialize.h"
#include "spawn/PoolByID.h"
#include "spawn/PoolManager.h"

namespace game {

void RegisterSpawn() {
  RegisterCoreEnums();
  engine::RegisterComponent<PoolManager>("PoolManager");
  engine::RegisterComponent<PoolByID>("PoolByID");
}

}  // namespace game
