#pragma once
// The bow: as a rifle, but each shot is an arrow, and it has no recoil (only the sound).
#include <vector>

#include "weapons/FirearmCore.h"

namespace game {

class BowWeapon : public FirearmCore {
 public:
  std::vector<float> bulletSpawns;  // local y of the muzzle: [0] plain, [1] mirrored
  std::vector<float> points;        // local y of the grip, likewise

  static void Reflect(engine::Fields<BowWeapon>& f);
  const char* TypeName() const override { return "BowWeapon"; }

  void Shot(engine::Vec2 screenPosition);

 protected:
  Pose SpawnPose() const override { return {-0.096f, -0.033f}; }
  Pose AimPose(bool mirrored) const override;
  void OnSecondFinger(engine::Vec2 screen) override { Shot(screen); }
};

}  // namespace game
