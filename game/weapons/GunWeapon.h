#pragma once
// A rifle (the AK47, the AR15, the sniper): each shot is one bullet along the aim, with the
// weapon's whole damage. Dragged while firing, it keeps its speed.
#include <vector>

#include "weapons/FirearmCore.h"

namespace game {

class GunWeapon : public FirearmCore {
 public:
  std::vector<float> bulletSpawns;  // local y of the muzzle: [0] plain, [1] mirrored
  std::vector<float> points;        // local y of the grip, likewise

  static void Reflect(engine::Fields<GunWeapon>& f);
  const char* TypeName() const override { return "GunWeapon"; }

  // Aims at the screen point and fires when due.
  void Shot(engine::Vec2 screenPosition);

 protected:
  Pose SpawnPose() const override { return {-0.096f, -0.033f}; }
  Pose AimPose(bool mirrored) const override;
  void OnSecondFinger(engine::Vec2 screen) override { Shot(screen); }
};

// The plain and mirrored poses from two lists of local y values, [0] plain and [1] mirrored;
// a missing entry reads 0.
FirearmCore::Pose PoseFromLists(const std::vector<float>& muzzle, const std::vector<float>& grip, bool mirrored);

}  // namespace game
