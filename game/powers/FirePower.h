#pragma once
// The fire power: sets burning the figures' parts it reaches. When the finger lifts the flames
// stay 0.7 s before they go out, and a gesture that starts within that time keeps them burning
// without going out in between. The power system's immediate hide leaves them alone.
#include "engine/routine.h"
#include "powers/PowerCore.h"

namespace game {

class FirePower : public PowerCore {
 public:
  bool IsFire = false;  // a gesture is feeding the flames

  FirePower() : PowerCore(PowerType::Fire) {}
  static void Reflect(engine::Fields<FirePower>& f);
  const char* TypeName() const override { return "FirePower"; }

  void PowerRunning() override;
  void PowerStopped() override;
  void Hide() override {}

  bool HidePending() const { return hideRoutine.running(); }

  static constexpr float kHideDelay = 0.7f;

 private:
  engine::RoutineHandle hideRoutine;
};

}  // namespace game
