/*
 * FireOne tells whether a bullet left; the base GunShot runs either way to cap the body's speed.
 */
#include "weapons/PistolWeapon.h"

#include "engine/serialize.h"
#include "weapons/GunBullet.h"

namespace game {

void PistolWeapon::Reflect(engine::Fields<PistolWeapon>& f) { ReflectBase(f); }

void PistolWeapon::GunShot(engine::Vec3 touchPosition, engine::Vec2 direction) {
  if (FireOne<GunBullet>(touchPosition)) ResetParticles();
  WeaponCore::GunShot(touchPosition, direction);
}

}  // namespace game
