/*
 * Plays the bow's sound only when FireOne reports a shot due, so the aiming frames between two
 * arrows stay silent.
 */
#include "weapons/BowWeapon.h"

#include "audio/SoundManager.h"
#include "engine/serialize.h"
#include "weapons/ArrowBullet.h"

namespace game {

void BowWeapon::Reflect(engine::Fields<BowWeapon>& f) { ReflectBase(f); }

void BowWeapon::Shot(engine::Vec2 screenPosition) {
  engine::Vec3 world;
  if (!ScreenToWorld(screenPosition, world) || !FireOne<ArrowBullet>(world)) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(shot);
}

}  // namespace game
