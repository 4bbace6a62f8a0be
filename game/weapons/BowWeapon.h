#pragma once
// The bow: as a rifle, but each shot is an arrow, and it has no recoil (only the sound).
#include "weapons/ListPosedFirearm.h"

namespace game {

class BowWeapon : public ListPosedFirearm {
 public:
  static void Reflect(engine::Fields<BowWeapon>& f);
  const char* TypeName() const override { return "BowWeapon"; }

  void Shot(engine::Vec2 screenPosition) override;
};

}  // namespace game
