/*
 * Turns touch events into power gestures. TouchBegan alone checks the play mode and the selection;
 * it sets IsActive, which the later moves and the end go by. Placement goes through
 * ConvertPosition, which broadcasts first and leaves the move to its caller. Power holds the
 * listed object whose kind matches PowerSelect, and SelectPower looks it up again on a change.
 */
#include "powers/PowerSysterm.h"

#include <algorithm>

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/render/camera.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "input/BlockManager.h"

namespace game {

void PowerSysterm::Reflect(engine::Fields<PowerSysterm>& f) {
  f("PowerSelect", &PowerSysterm::PowerSelect);
  f("powers", &PowerSysterm::powers);
  f("dataOff", &PowerSysterm::dataOff);
}
namespace {

bool InPowerMode() {
  GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  return gm && gm->State == Gameplay::Power;
}

}  // namespace

void PowerSysterm::OnEnable() {
  GameEvent::OnTouchPBegan += GameEvent::TouchPBegan::Of<&PowerSysterm::TouchBegan>(this);
  GameEvent::OnTouchDrag += GameEvent::TouchDrag::Of<&PowerSysterm::TouchMoved>(this);
  GameEvent::OnTouchEnded += GameEvent::TouchEnded::Of<&PowerSysterm::TouchEnded>(this);
}

void PowerSysterm::OnDisable() {
  GameEvent::OnTouchPBegan -= GameEvent::TouchPBegan::Of<&PowerSysterm::TouchBegan>(this);
  GameEvent::OnTouchDrag -= GameEvent::TouchDrag::Of<&PowerSysterm::TouchMoved>(this);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Of<&PowerSysterm::TouchEnded>(this);
}

void PowerSysterm::SelectPower(PowerType powerType) {
  if (powerType == PowerType::None) {
    DisableAllPower();
    return;
  }
  // Read before GetPowerObject replaces it. Choosing the same kind again finds the same object, so
  // a running gesture is not cut short.
  PowerCore* before = Power.Get();
  PowerSelect = powerType;
  GetPowerObject();
  if (before != Power.Get()) StopUnderFinger(before);
}

void PowerSysterm::StopUnderFinger(PowerCore* power) {
  // A power taken away from a painting finger goes out as if the finger had lifted; otherwise
  // nothing would ever hide it (the end of the gesture no longer knows it).
  if (!power || !IsActive) return;
  // FirePower overrides Hide to do nothing, so for fire the end rests on PowerStopped.
  power->PowerStopped();
  power->Hide();
}

void PowerSysterm::DisableAllPower() {
  // Must come before the reset, which loses the pointer. IsActive stays set; when the finger
  // lifts, TouchEnded clears it and returns without a second broadcast.
  StopUnderFinger(Power.Get());
  PowerSelect = PowerType::None;
  GameEvent::OnChangePowerMethod(dataOff);
  Power.Reset();
}

// Leaves Power empty when no listed object has the selected kind; with two of that kind the later
// one wins.
void PowerSysterm::GetPowerObject() {
  Power.Reset();
  for (const engine::Ref<PowerCore>& ref : powers) {
    PowerCore* p = ref.Get();
    if (!p) continue;
    if (p->Power.PowerType != PowerSelect)
      p->Hide();
    else
      Power = p;
  }
}

engine::Vec2 PowerSysterm::CaculateScreenToWorldPoint(engine::Vec2 screenPosition) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return screenPosition;
  const engine::Vec3 w = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  return {w.x, w.y};
}

engine::Vec2 PowerSysterm::ConvertPosition(engine::Vec2 worldPoint) {
  BlockManager* blocks = BlockManager::HasInstance() ? BlockManager::Instance() : nullptr;
  const engine::Vec2 clamped = blocks ? blocks->ConvertPosition(worldPoint, 0, 0) : worldPoint;
  // PowerRunning reads the transform, so this sends the old place. Lightning is left out because
  // it would strike where it last stood; CallPowerLighting strikes after the move.
  if (PowerCore* p = Power.Get(); p && p->IsActive() && PowerSelect != PowerType::Lighting) p->PowerRunning();
  return clamped;
}

void PowerSysterm::ActivePowerObject() {
  if (PowerCore* p = Power.Get(); p && !p->IsActive()) p->Show();
}

void PowerSysterm::PlacePower() {
  PowerCore* p = Power.Get();
  if (!p) return;
  const engine::Vec2 at = ConvertPosition(endPosition);
  p->GetTransform().SetPosition({at.x, at.y, 0});
}

void PowerSysterm::CallPowerLighting() {
  PlacePower();
  PowerCore* p = Power.Get();
  if (p && p->IsActive() && PowerSelect == PowerType::Lighting) p->PowerRunning();
}

void PowerSysterm::CaculateWaterPosition() {
  PowerCore* p = Power.Get();
  if (!p) return;
  // The step is fixed, whatever the length of the drag: dy = 0.05 does nothing, while 0.5 and 5
  // both raise the level by 0.003. From -0.002 the sum 0.001 is clamped to 0.
  const float dy = endPosition.y - startPosition.y;
  if (std::abs(dy) <= kWaterDeadZone) return;
  engine::Transform& t = p->GetTransform();
  engine::Vec3 at = t.position();
  at.y = std::clamp(at.y + (dy > 0 ? kWaterStep : -kWaterStep), kWaterLowest, kWaterHighest);
  t.SetPosition(at);
}

void PowerSysterm::TouchBegan(engine::Vec2 screenPosition) {
  if (!InPowerMode() || PowerSelect == PowerType::None || !Power) return;
  startPosition = endPosition = CaculateScreenToWorldPoint(screenPosition);
  IsActive = true;
  ActivePowerObject();
  CallPowerLighting();
}

void PowerSysterm::TouchMoved(engine::Vec2 screenPosition) {
  if (!IsActive) return;
  endPosition = CaculateScreenToWorldPoint(screenPosition);
  if (PowerSelect == PowerType::Lighting) return;
  if (PowerSelect == PowerType::Water) CaculateWaterPosition();
  PlacePower();
}

void PowerSysterm::TouchEnded(engine::Vec2 /*screenPosition*/) {
  if (!IsActive) return;
  // Cleared before the check for a power, so a gesture whose power was switched off midway still
  // ends.
  IsActive = false;
  PowerCore* p = Power.Get();
  if (!p) return;
  p->PowerStopped();
  GameEvent::OnChangePowerMethod(dataOff);
  if (PowerSelect != PowerType::Lighting) p->Hide();
}

}  // namespace game
