#include "weapons/GunWeapon.h"

#include "weapons/GunBullet.h"

namespace game {

void GunWeapon::Shot(engine::Vec2 screenPosition) {
  engine::Vec3 world;
  if (ScreenToWorld(screenPosition, world) && FireOne<GunBullet>(world)) ResetParticles();
}

}  // namespace game
