#pragma once
// What both weapon bases (WeaponCore for firearms, the bow and explosives; MeleeCore for
// blades and blunt weapons) do alike, written once:
// - a touch selects a weapon (DragState Selection) until any touch ends, but only on a collider
//   of the weapon's own scene object that carries the weapon's tag (a child collider, such as a
//   grip or a blade guard, does not);
// - wind and gravity reach every weapon on the map: the power's size is not consulted, and the
//   strength falls off linearly to zero at 20 units and turns negative beyond (a far wind pulls);
// - a blast's direction points towards its centre; the weapon flies the other way with that
//   very impulse, so every weapon in a blast gets the same kick whatever its distance.
//
// While enabled it listens, besides what ObjectCore hears, to OnTouchBegan and OnTouchEnded.
// Subclasses that override Start, OnEnable or OnDisable call the base first. The body is
// fetched when the behaviour starts (and on first need, should a blast come earlier).
#include "engine/math.h"
#include "engine/ref.h"
#include "objects/ObjectCore.h"

namespace engine {
class Rigidbody2D;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class HeldWeapon : public ObjectCore {
 public:
  // --- bus handlers ---
  virtual void OnTouchBegan(const engine::RaycastHit2D& hit);
  virtual void OnTouchEnded(engine::Vec2 touchPosition);

  void CaculateDamageAOE(engine::Vec2 direction, float damage) override;
  void WindPower() override;
  void GravityPower() override;

  engine::Rigidbody2D* body();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Rigidbody2D> rb;

 private:
  // Adds this physics tick's force of the stored power: away from its point for sign −1
  // (wind), towards it for +1 (gravity).
  void PushByPower(float sign);
};

}  // namespace game
