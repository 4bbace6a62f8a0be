#pragma once
// The thrown spear. Placed, it flies by itself at the first living figure, aimed at the
// figure's "body-1" so that it gets there 1 / speed seconds later whatever the distance (0.25 s
// at the default speed); with no living figure it flies off in a random direction at 11 ×
// speed units per second. Its first contact ends the flight (other spears excepted: two spears
// pass each other): it sticks in a body part, riding along until the part's clean-up hands it
// back to the pool, or it shrinks away from scenery and goes back to the pool 1 s later.
//
// The flight moves the spear's root in world space while its body holds still; the sprite and
// the collider sit on a spinning child (smartRotation), so the path stays straight while the
// spear turns.
#include "engine/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "util/SmartRotation.h"
#include "weapons/MeleeCore.h"

namespace game {

class AquilaWeapon : public MeleeCore {
 public:
  engine::Ref<SmartRotation> smartRotation;  // the spin of the spear's sprite and collider
  float speed = 4;
  engine::Ref<engine::Collider2D> cl;

  static void Reflect(engine::Fields<AquilaWeapon>& f);
  const char* TypeName() const override { return "AquilaWeapon"; }

  void Initialized(PoolName id, bool isReverse) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // Ends the flight stuck in `part`, where the spear is now (a saved yard's spear put back).
  void StickInto(engine::Transform& part);

  // The flight vector: world units per second are this × speed.
  engine::Vec2 FlightVector() const { return _direction; }

 protected:
  void Update() override;

 private:
  void Land();
  void PassOtherSpears(engine::Collider2D& mine);

  engine::Vec2 _direction{};
  bool headingPending_ = false;
};

}  // namespace game
