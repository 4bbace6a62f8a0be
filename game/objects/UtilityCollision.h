#pragma once
// Turns contacts on a figure's body part into damage. When a contact begins, the other
// collider's tag decides, in this order:
//   "Bullet"      a projectile's damage, along its flight, pushed by the impact speed;
//   "Melee"       the impact speed (capped at 100) as damage, from 10 up;
//   "Object"      a heavy object: from an impact speed of 15 up, through each of the first
//                 `maximusDamagePoint` contact points whose own speed exceeds
//                 `minximusForcetoAttack`; no push;
//   "Melee-Dart"  a thrown blade's own damage, at any speed.
// Other tags do nothing, and nothing happens while the figure's Utility has IsMovement set.
// The damage goes to the UtilityDamage on the same object.
#include <span>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/collision2d.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace game {

class Utility;
class UtilityDamage;

// One contact as the rules read it: the other collider's object, the relative velocity (the
// other side's minus this side's, before the solver) and the contact points.
struct ContactInfo {
  engine::GameObject* other = nullptr;
  engine::Vec2 relativeVelocity{};
  std::span<const engine::ContactPoint2D> points;

  static ContactInfo From(const engine::Collision2D& collision);
};

class UtilityCollision : public engine::Behaviour {
 public:
  engine::Ref<game::UtilityDamage> UtilityDamage;  // on this object, looked up at start
  engine::Ref<game::Utility> Utility;              // on this object or its parents, at start
  int maximusDamagePoint = 5;
  float minximusForcetoAttack = 15;

  static void Reflect(engine::Fields<UtilityCollision>& f);
  const char* TypeName() const override { return "UtilityCollision"; }

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  // The contact rules above, for a contact that begins.
  void OnContact(const ContactInfo& contact);
  // A blade that keeps touching (the spike saw), once per physics step.
  void AddDamageStay(const engine::Collision2D& contact, float damage);
  void AddDamageStay(engine::Vec2 relativeVelocity, float damage);

  void Selection();
  void UnSelection();

  // The impact speed as damage: the relative speed, capped at 100.
  static float CaculateDamageFromCollision(engine::Vec2 relativeVelocity);

 private:
  bool Lookup();
  void BulletHandle(const ContactInfo& contact);
  void MeleeHandle(const ContactInfo& contact);
  void BlockHandle(const ContactInfo& contact);
  void SwardHandle(const ContactInfo& contact);
};

}  // namespace game
