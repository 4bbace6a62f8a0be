#pragma once
// The pistol: one bullet along the aim per shot, like a rifle, but slower (27 units a
// second), and slowed to 10 units a second on every frame it is aimed, fired or not.
#include "weapons/FirearmCore.h"

namespace game {

class PistolWeapon : public FirearmCore {
 public:
  PistolWeapon() { bulletSpeed = 27; }
  static void Reflect(engine::Fields<PistolWeapon>& f);
  const char* TypeName() const override { return "PistolWeapon"; }

  // Aims at `touchPosition` (world), fires when due, then holds the weapon's speed down.
  void GunShot(engine::Vec3 touchPosition, engine::Vec2 direction) override;

 protected:
  Pose SpawnPose() const override { return {-0.124f, -0.089f}; }
  Pose AimPose(bool mirrored) const override { return mirrored ? Pose{-0.124f, -0.089f} : Pose{0.168f, 0.097f}; }
};

}  // namespace game
