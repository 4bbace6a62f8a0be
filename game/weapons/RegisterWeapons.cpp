/*
 * Ties each weapon class to the name the data loader knows it by. The groups the weapons build on
 * are registered first: core enums, then utilities, objects, spawning and audio. Calling this one
 * function is therefore enough to set up the weapons together with those groups.
 */
#include "weapons/RegisterWeapons.h"

#include "audio/RegisterAudio.h"
#include "core/Enums.h"
#include "engine/serialize.h"
#include "objects/RegisterObjects.h"
#include "spawn/RegisterSpawn.h"
#include "util/RegisterUtil.h"
#include "weapons/AquilaWeapon.h"
#include "weapons/ArrowBullet.h"
#include "weapons/AtomBombWeapon.h"
#include "weapons/BowWeapon.h"
#include "weapons/ExcaliburWeapon.h"
#include "weapons/FireAnimation.h"
#include "weapons/GrenadeWeapon.h"
#include "weapons/GunBullet.h"
#include "weapons/GunWeapon.h"
#include "weapons/LandMineWeapon.h"
#include "weapons/MeleeCollision.h"
#include "weapons/MeleeCore.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/MolotovCocktailWeapon.h"
#include "weapons/PistolWeapon.h"
#include "weapons/ShotGunWeapon.h"
#include "weapons/SpikeSawWeapon.h"
#include "weapons/TimeGenadeWeapon.h"
#include "weapons/WeaponCore.h"

namespace game {

void RegisterWeapons() {
  RegisterCoreEnums();
  RegisterUtil();
  RegisterObjects();
  RegisterSpawn();
  RegisterAudio();
  engine::RegisterComponent<WeaponCore>("WeaponCore");
  engine::RegisterComponent<GunBullet>("GunBullet");
  engine::RegisterComponent<ArrowBullet>("ArrowBullet");
  engine::RegisterComponent<FireAnimation>("FireAnimation");
  engine::RegisterComponent<GunWeapon>("GunWeapon");
  engine::RegisterComponent<BowWeapon>("BowWeapon");
  engine::RegisterComponent<PistolWeapon>("PistolWeapon");
  engine::RegisterComponent<ShotGunWeapon>("ShotGunWeapon");
  engine::RegisterComponent<GrenadeWeapon>("GrenadeWeapon");
  // The spelling is the one the class returns from TypeName, so the two have to change together.
  engine::RegisterComponent<TimeGenadeWeapon>("TimeGenadeWeapon");
  engine::RegisterComponent<MolotovCocktailWeapon>("MolotovCocktailWeapon");
  engine::RegisterComponent<AtomBombWeapon>("AtomBombWeapon");
  engine::RegisterComponent<LandMineWeapon>("LandMineWeapon");
  // The base is registered beside the classes derived from it, as WeaponCore is above.
  // ListPosedFirearm is not, being abstract: its Shot is pure virtual.
  engine::RegisterComponent<MeleeCore>("MeleeCore");
  engine::RegisterComponent<MeleeWeapon>("MeleeWeapon");
  engine::RegisterComponent<ExcaliburWeapon>("ExcaliburWeapon");
  engine::RegisterComponent<SpikeSawWeapon>("SpikeSawWeapon");
  engine::RegisterComponent<AquilaWeapon>("AquilaWeapon");
  // The marker has no fields to reflect; its entry gives the loader a type for templates that
  // carry it.
  engine::RegisterComponent<MeleeCollision>("MeleeCollision");
}

}  // namespace game
