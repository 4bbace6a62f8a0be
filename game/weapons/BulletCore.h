#pragma once
// The base of the projectiles: what a body part reads from the projectile that hit it (its
// damage, its direction of flight and the size of the hit's effect), and the flight itself.
//
// A projectile moves by its transform, up to 0.8 units a physics step, farther than a limb is
// thick: each move is a cast of its collider from where it is to where it goes, so nothing on
// the way is missed, and what it meets gets the same hit a contact would bring (the body part's
// contact rules, then the projectile's own OnHit). Contacts the physics step reports on its
// own (a limb swinging into a projectile) take the same road.
//
// One that meets nothing is handed back to its pool once it is far outside the play area.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/collision2d.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "objects/DamageSources.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class BulletCore : public engine::Behaviour, public BulletDamageSource {
 public:
  engine::Vec3 direction{};  // unit direction of flight, world
  float damage = 0;
  float sizeEffect = 1;  // scales the hit direction, the knock-back and the impact effect

  // How far beyond the play area's walls a projectile may fly before it goes back.
  static constexpr float kFarOutside = 20;

  static void Reflect(engine::Fields<BulletCore>& f);
  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    f("direction", &BulletCore::direction);
    f("damage", &BulletCore::damage);
    f("sizeEffect", &BulletCore::sizeEffect);
  }
  const char* TypeName() const override { return "BulletCore"; }

  float BulletDamage() const override { return damage; }
  float BulletSizeEffect() const override { return sizeEffect; }
  engine::Vec3 BulletDirection() const override { return direction; }

  // The shooter's colliders: never hit (a gun swung fast after its own shot would catch it).
  // Those of the previous shooter count again.
  void IgnoreShooter(const std::vector<engine::Ref<engine::Collider2D>>& colliders);

  // Whether `position` lies more than kFarOutside beyond the play area (never, without one).
  static bool IsFarOutside(engine::Vec2 position);

 protected:
  // Moves by `step` (world), stopping where the collider first touches something; that thing
  // is then hit.
  void Fly(engine::Vec3 step);
  // What the projectile does when it meets `other` (the other collider's object) at `point`.
  virtual void OnHit(engine::GameObject& other, engine::Vec2 point) = 0;
  // Back to the template-keyed pool.
  void ReturnToPool();
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  engine::Collider2D* Collider();

 private:
  void Deliver(engine::Collider2D& hit, engine::Vec2 point, engine::Vec2 normal);
  engine::Ref<engine::Collider2D> collider_;
  std::vector<engine::Ref<engine::Collider2D>> shooter_;
};

}  // namespace game
