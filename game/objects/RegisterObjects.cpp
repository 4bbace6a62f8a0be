/*
 * Makes the object behaviours known to the data loader under their type names. The enumerations
 * are registered first, since the behaviours' fields are read through them.
 */
#include "objects/RegisterObjects.h"

#include "core/Enums.h"
#include "engine/serialize.h"
#include "objects/ObjectCore.h"
#include "objects/Utility.h"
#include "objects/UtilityCollision.h"
#include "objects/UtilityDamage.h"

namespace game {

void RegisterObjects() {
  RegisterCoreEnums();
  engine::RegisterComponent<ObjectCore>("ObjectCore");
  engine::RegisterComponent<Utility>("Utility");
  engine::RegisterComponent<UtilityDamage>("UtilityDamage");
  engine::RegisterComponent<UtilityCollision>("UtilityCollision");
}

}  // namespace game
