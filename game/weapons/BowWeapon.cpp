#include "weapons/BowWeapon.h"

#include "audio/SoundManager.h"
#include "engine/game_object.h"
#include "weapons/ArrowBullet.h"
#include "weapons/GunWeapon.h"

namespace game {

void BowWeapon::Reflect(engine::Fields<BowWeapon>& f) {
  ReflectBase(f);
  f("bulletSpawns", &BowWeapon::bulletSpawns);
  f("points", &BowWeapon::points);
}

FirearmCore::Pose BowWeapon::AimPose(bool mirrored) const { return PoseFromLists(bulletSpawns, points, mirrored); }

void BowWeapon::Shot(engine::Vec2 screenPosition) {
  engine::Vec3 world;
  if (!ScreenToWorld(screenPosition, world)) return;
  engine::Vec2 direction;
  float angle = 0;
  if (!Aim(world, direction, angle)) return;
  if (engine::GameObject* go = TakeProjectile(transform().rotation()))
    if (auto* arrow = go->GetComponent<ArrowBullet>()) {
      const engine::Vec2 d = direction.Normalized();
      arrow->Init(MuzzlePosition(), {d.x, d.y, 0}, WeaponDamage, transform().rotation(), bulletSpeed);
    }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(shot);
}

}  // namespace game
