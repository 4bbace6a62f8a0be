#pragma once
// The shotgun: each shot is `totalBulletOneShot` pellets fanned `offSetDirection` degrees
// apart around the aim (pellet i at (i - n/2) steps, n/2 rounded down), sharing the weapon's
// damage. Like the pistol it is slow (27) and slowed to 10 units a second on every aim frame.
#include "weapons/FirearmCore.h"

namespace game {

class ShotGunWeapon : public FirearmCore {
 public:
  float totalBulletOneShot = 3;
  float offSetDirection = 1;  // degrees between neighbouring pellets

  ShotGunWeapon() { bulletSpeed = 27; }
  static void Reflect(engine::Fields<ShotGunWeapon>& f);
  const char* TypeName() const override { return "ShotGunWeapon"; }

  void GunShot(engine::Vec3 touchPosition, engine::Vec2 direction) override;

 protected:
  Pose SpawnPose() const override { return {-0.151f, -0.075f}; }
  Pose AimPose(bool mirrored) const override { return mirrored ? Pose{-0.108f, -0.075f} : Pose{0.108f, 0.08f}; }
};

}  // namespace game
