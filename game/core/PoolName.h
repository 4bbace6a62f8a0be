#pragma once
// The pooled template kinds. The member names are also the names that pooled copies carry, so
// the order and spelling here are part of the data.
#include <cstdint>

namespace game {

enum class PoolName : std::int32_t {
  None = 0,
  BloodSprayShort = 1,
  MuzzleFlashSpikyRed = 2,
  BulletExplosionRed = 3,
  BloodExplosionDirectional = 4,
  TorchFireRed = 5,
  RocketExplosionRed = 6,
  ClusterExplosionRed = 7,
  AK47 = 8,
  Shotgun = 9,
  Pistol = 10,
  TimeBomb = 11,
  MolotovCocktail = 12,
  NuclearBomb = 13,
  LandMine = 14,
  Axe = 15,
  Hammer = 16,
  IceSword = 17,
  Katarina = 18,
  Grenade = 19,
  Aquila = 20,
  Excalibur = 21,
  SpikeSaw = 22,
  TorchIceBlue = 23,
  Trident = 24,
  IceBroker = 25,
  Character = 26,  // figures: 26 to 28
  Zombie = 27,
  Robot = 28,
  AR15 = 29,
  Sniper = 30,
  Bow = 31,
  WoodenCrate = 32,  // a multi-body prop
};

}  // namespace game
