#include "weapons/PistolWeapon.h"

#include "engine/game_object.h"
#include "weapons/GunBullet.h"

namespace game {

void PistolWeapon::OnSecondFinger(engine::Vec2 screen) {
  engine::Vec3 world;
  if (!ScreenToWorld(screen, world)) return;
  const engine::Vec3 p = transform().position();
  GunShot(world, {world.x - p.x, world.y - p.y});
}

void PistolWeapon::GunShot(engine::Vec3 touchPosition, engine::Vec2 direction) {
  engine::Vec2 aim;
  float angle = 0;
  if (Aim(touchPosition, aim, angle)) {
    if (engine::GameObject* go = TakeProjectile(transform().rotation()))
      if (auto* bullet = go->GetComponent<GunBullet>()) {
        const engine::Vec2 d = aim.Normalized();
        bullet->Init(MuzzlePosition(), {d.x, d.y, 0}, WeaponDamage, transform().rotation(), bulletSpeed);
      }
    ResetParticles();
  }
  WeaponCore::GunShot(touchPosition, direction);
}

}  // namespace game
