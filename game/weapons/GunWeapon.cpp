#include "weapons/GunWeapon.h"

#include "engine/game_object.h"
#include "weapons/GunBullet.h"

namespace game {

FirearmCore::Pose PoseFromLists(const std::vector<float>& muzzle, const std::vector<float>& grip, bool mirrored) {
  const std::size_t i = mirrored ? 1 : 0;
  return {i < muzzle.size() ? muzzle[i] : 0.0f, i < grip.size() ? grip[i] : 0.0f};
}

void GunWeapon::Reflect(engine::Fields<GunWeapon>& f) {
  ReflectBase(f);
  f("bulletSpawns", &GunWeapon::bulletSpawns);
  f("points", &GunWeapon::points);
}

FirearmCore::Pose GunWeapon::AimPose(bool mirrored) const { return PoseFromLists(bulletSpawns, points, mirrored); }

void GunWeapon::Shot(engine::Vec2 screenPosition) {
  engine::Vec3 world;
  if (!ScreenToWorld(screenPosition, world)) return;
  engine::Vec2 direction;
  float angle = 0;
  if (!Aim(world, direction, angle)) return;
  if (engine::GameObject* go = TakeProjectile(transform().rotation()))
    if (auto* bullet = go->GetComponent<GunBullet>()) {
      const engine::Vec2 d = direction.Normalized();
      bullet->Init(MuzzlePosition(), {d.x, d.y, 0}, WeaponDamage, transform().rotation(), bulletSpeed);
    }
  ResetParticles();
}

}  // namespace game
