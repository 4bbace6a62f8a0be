/*
 * Tells the data loader which class belongs to each behaviour name, after registering the core
 * enums and the object, spawn and audio types.
 */
#include "characters/RegisterCharacters.h"

#include "audio/RegisterAudio.h"
#include "characters/CharacterBalance.h"
#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "characters/ColorSpread.h"
#include "characters/DisableObject.h"
#include "characters/DynamicCollider.h"
#include "characters/EffectHandle.h"
#include "characters/IgnoreCollision.h"
#include "characters/Pixel2DCaculate.h"
#include "characters/SkinHandle.h"
#include "core/Enums.h"
#include "engine/serialize.h"
#include "objects/RegisterObjects.h"
#include "spawn/RegisterSpawn.h"

namespace game {

void RegisterCharacters() {
  // No guard here stops a second run, so repeated calls rely on each register call accepting a
  // repeat.
  RegisterCoreEnums();
  RegisterObjects();
  RegisterSpawn();
  RegisterAudio();
  // The string and the class are paired by hand: a wrong pairing would still compile and tie the
  // name to another behaviour.
  engine::RegisterComponent<Pixel2DCaculate>("Pixel2DCaculate");
  engine::RegisterComponent<EffectHandle>("EffectHandle");
  engine::RegisterComponent<DisableObject>("DisableObject");
  engine::RegisterComponent<CharacterPart>("CharacterPart");
  engine::RegisterComponent<CharacterBalance>("CharacterBalance");
  engine::RegisterComponent<CharacterControl>("CharacterControl");
  engine::RegisterComponent<IgnoreCollision>("IgnoreCollision");
  engine::RegisterComponent<DynamicCollider>("DynamicCollider");
  engine::RegisterComponent<SkinHandle>("SkinHandle");
  engine::RegisterComponent<ColorSpread>("ColorSpread");
}

}  // namespace game
