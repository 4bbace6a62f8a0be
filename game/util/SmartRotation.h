#pragma once
// A constant spin about the object's own z axis while active: speed × 2 degrees per second
// (−90 with the default speed).
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace game {

class SmartRotation : public engine::Behaviour {
 public:
  float speed = -45;
  bool IsActive = false;

  static void Reflect(engine::Fields<SmartRotation>& f);

  void Init() { IsActive = true; }

 protected:
  void Update() override;
};

}  // namespace game
