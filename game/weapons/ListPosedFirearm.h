#pragma once
// The rifles and the bow: the local y of the muzzle and of the grip on aim come from two lists
// of their template, [0] plain and [1] mirrored (a missing entry reads 0); mirrored at spawn
// they take the same fixed pose. A second finger that rests or moves calls Shot.
#include <vector>

#include "weapons/FirearmCore.h"

namespace game {

class ListPosedFirearm : public FirearmCore {
 public:
  std::vector<float> bulletSpawns;  // local y of the muzzle: [0] plain, [1] mirrored
  std::vector<float> points;        // local y of the grip, likewise

  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    FirearmCore::ReflectBase(f);
    f("bulletSpawns", &ListPosedFirearm::bulletSpawns);
    f("points", &ListPosedFirearm::points);
  }

  // Aims at the screen point and fires when due.
  virtual void Shot(engine::Vec2 screenPosition) = 0;

 protected:
  Pose SpawnPose() const override { return {-0.096f, -0.033f}; }
  Pose AimPose(bool mirrored) const override;
  void OnSecondFinger(engine::Vec2 screen) override { Shot(screen); }
};

}  // namespace game
