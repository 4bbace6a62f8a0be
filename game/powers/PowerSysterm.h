#pragma once
// The power system of the play scene: it owns the six power objects, shows the selected one
// under the finger while a finger paints in power mode, and broadcasts its record on
// OnChangePower as the finger moves. Every broadcast comes from where the object stood before
// the event moved it, so the area trails the finger by one touch event and a gesture's first
// broadcast comes from where the previous one left the object. Lifting the finger broadcasts
// `dataOff`, which stops every receiver. Lightning instead strikes once, where the finger
// lands, and stays where it struck until another power is chosen.
//
// The canvas's power buttons reach it through PowerSelection. While enabled it listens to
// OnTouchPBegan, OnTouchDrag and OnTouchEnded.
#include <vector>

#include "core/PowerData.h"
#include "core/SceneSingleton.h"
#include "core/SelectionTargets.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "powers/PowerCore.h"

namespace game {

class PowerSysterm : public SceneSingleton<PowerSysterm>, public PowerSelection {
 public:
  PowerType PowerSelect = PowerType::None;
  std::vector<engine::Ref<PowerCore>> powers;
  PowerData dataOff{};

  PowerSysterm() { SetTicks(0); }
  static void Reflect(engine::Fields<PowerSysterm>& f);
  const char* TypeName() const override { return "PowerSysterm"; }

  // Any kind but None becomes the selection and hides the other power objects; None switches
  // every power off.
  void SelectPower(PowerType powerType) override;
  void DisableAllPower();
  void GetPowerObject();

  // --- bus handlers (screen pixels) ---
  void TouchBegan(engine::Vec2 screenPosition);
  void TouchMoved(engine::Vec2 screenPosition);
  void TouchEnded(engine::Vec2 screenPosition);

  engine::Vec2 CaculateScreenToWorldPoint(engine::Vec2 screenPosition) const;
  // The point clamped to the map's play area. Before the power object moves there, a running
  // power (not lightning) broadcasts from where it stands now.
  engine::Vec2 ConvertPosition(engine::Vec2 worldPoint);
  void ActivePowerObject();
  void CallPowerLighting();
  // Water only: a drag well above or below where the gesture began nudges the water's level.
  void CaculateWaterPosition();

  PowerCore* Current() const { return Power.Get(); }
  bool GestureActive() const { return IsActive; }

  static constexpr float kWaterStep = 0.003f;
  static constexpr float kWaterDeadZone = 0.1f;
  static constexpr float kWaterLowest = -9.5f;
  static constexpr float kWaterHighest = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlacePower();
  void StopUnderFinger(PowerCore* power);

  engine::Ref<PowerCore> Power;
  engine::Vec2 startPosition{};
  engine::Vec2 endPosition{};
  bool IsActive = false;
};

}  // namespace game
