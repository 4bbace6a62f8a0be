#include "spawn/RegisterSpawn.h"

#include "core/Enums.h"
#include "engine/serialize.h"
#include "objects/ObjectLinks.h"
#include "objects/RegisterObjects.h"
#include "spawn/PoolByID.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"

namespace game {

void RegisterSpawn() {
  RegisterCoreEnums();
  RegisterObjects();
  engine::RegisterComponent<PoolManager>("PoolManager");
  engine::RegisterComponent<PoolByID>("PoolByID");
  engine::RegisterComponent<SpawnSystem>("SpawnSystem");
  // Placed objects go back to the named pool of the scene when removed.
  ObjectLinks::Get().PushPool = [](engine::GameObject* object, PoolName kind) {
    if (PoolManager* pool = PoolManager::Instance()) pool->PushPool(object, kind);
  };
}

}  // namespace game
