/*
 * A shot needs both a world point for the touch and a bullet that really left before
 * ResetParticles runs.
 */
#include "weapons/GunWeapon.h"

#include "engine/serialize.h"
#include "weapons/GunBullet.h"

namespace game {

void GunWeapon::Reflect(engine::Fields<GunWeapon>& f) { ReflectBase(f); }

void GunWeapon::Shot(engine::Vec2 screenPosition) {
  engine::Vec3 world;
  if (ScreenToWorld(screenPosition, world) && FireOne<GunBullet>(world)) ResetParticles();
}

}  // namespace game
