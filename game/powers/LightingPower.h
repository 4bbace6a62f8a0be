#pragma once
// The lightning power: strikes once where the finger lands (the power system calls
// PowerRunning only then). Each strike broadcasts the record and shows a copy of the strike
// effect, taken from the template pool, for two seconds.
#include "engine/ref.h"
#include "powers/PowerCore.h"

namespace game {

class LightingPower : public PowerCore {
 public:
  engine::Ref<engine::GameObject> lightingTemplate;  // the strike effect

  LightingPower() : PowerCore(PowerType::Lighting) {}
  static void Reflect(engine::Fields<LightingPower>& f);
  const char* TypeName() const override { return "LightingPower"; }

  void PowerRunning() override;
  void PowerStopped() override {}

  static constexpr float kStrikeSeconds = 2;
};

}  // namespace game
