#pragma once
// A rifle (the AK47, the AR15, the sniper): each shot is one bullet along the aim, with the
// weapon's whole damage. Dragged while firing, it keeps its speed.
#include "weapons/ListPosedFirearm.h"

namespace game {

class GunWeapon : public ListPosedFirearm {
 public:
  static void Reflect(engine::Fields<GunWeapon>& f);
  const char* TypeName() const override { return "GunWeapon"; }

  void Shot(engine::Vec2 screenPosition) override;
};

}  // namespace game
