/*
 * Splits one shot into several bullets, then leaves the speed cap to WeaponCore whether it fired
 * or not.
 */
#include "weapons/ShotGunWeapon.h"

#include "engine/game_object.h"
#include "engine/serialize.h"
#include "weapons/GunBullet.h"

namespace game {

void ShotGunWeapon::Reflect(engine::Fields<ShotGunWeapon>& f) {
  ReflectBase(f);
  f("totalBulletOneShot", &ShotGunWeapon::totalBulletOneShot);
  f("offSetDirection", &ShotGunWeapon::offSetDirection);
}

void ShotGunWeapon::GunShot(engine::Vec3 touchPosition, engine::Vec2 direction) {
  engine::Vec2 aim;
  float angle = 0;
  if (Aim(touchPosition, aim, angle)) {
    const float n = totalBulletOneShot;
    const int h = static_cast<int>(n / 2);
    // Every pellet gets this same direction; only their angles differ.
    const engine::Vec3 right = transform().right();
    for (int i = 0; static_cast<float>(i) < n; ++i) {
      // With 3 pellets 1 degree apart, h is 1 and the offsets are -1, 0 and 1; with 4, h is 2 and
      // they run from -2 to 1.
      const float pelletAngle = angle + static_cast<float>(i - h) * offSetDirection;
      if (engine::GameObject* go = TakeProjectile(pelletAngle))
        if (auto* pellet = go->GetComponent<GunBullet>())
          pellet->Init(MuzzlePosition(), right, WeaponDamage / n, pelletAngle, bulletSpeed);
    }
    ResetParticles();
  }
  WeaponCore::GunShot(touchPosition, direction);
}

}  // namespace game
