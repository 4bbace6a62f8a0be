/*
 * Makes the power classes known to the loader by name. The enums and the util, input and spawn
 * registrations run first, so one call covers these as well.
 */
#include "powers/RegisterPowers.h"

#include "core/Enums.h"
#include "engine/serialize.h"
#include "input/RegisterInput.h"
#include "powers/FirePower.h"
#include "powers/GravityPower.h"
#include "powers/IcePower.h"
#include "powers/LightingPower.h"
#include "powers/PowerCore.h"
#include "powers/PowerSysterm.h"
#include "powers/WaterPower.h"
#include "powers/WindPower.h"
#include "spawn/RegisterSpawn.h"
#include "util/RegisterUtil.h"

namespace game {

void RegisterPowers() {
  RegisterCoreEnums();
  RegisterUtil();
  RegisterInput();
  RegisterSpawn();
  // Each string equals what the class's TypeName() returns; rename the two together.
  engine::RegisterComponent<PowerCore>("PowerCore");
  engine::RegisterComponent<WindPower>("WindPower");
  engine::RegisterComponent<GravityPower>("GravityPower");
  engine::RegisterComponent<LightingPower>("LightingPower");
  engine::RegisterComponent<FirePower>("FirePower");
  engine::RegisterComponent<IcePower>("IcePower");
  engine::RegisterComponent<WaterPower>("WaterPower");
  engine::RegisterComponent<PowerSysterm>("PowerSysterm");
}

}  // namespace game
