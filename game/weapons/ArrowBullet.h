#pragma once
// An arrow: flies straight along its own +x at `speed` until it meets something, then sticks.
// In a body part it is parented to the part and goes with it (the part's clean-up hands it
// back, knowing it by the name "arrow"); in scenery it stays frozen for 12 s and then goes
// back to its pool.
#include "weapons/BulletCore.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class ArrowBullet : public BulletCore {
 public:
  float speed = 4;
  engine::Ref<engine::GameObject> spriteBullet;
  engine::Ref<engine::Collider2D> cl;
  engine::Ref<engine::Rigidbody2D> rb;

  static constexpr float kStuckSeconds = 12;

  static void Reflect(engine::Fields<ArrowBullet>& f);
  const char* TypeName() const override { return "ArrowBullet"; }

  void Init(engine::Vec3 start, engine::Vec3 direction, float damage, float rotation, float speed);

  bool IsStuck() const { return isCollider; }

 protected:
  void Update() override;
  void OnHit(engine::GameObject& other, engine::Vec2 point) override;

 private:
  bool isCollider = false;  // has hit something
  bool isDestroy = false;   // counting down to going back
  float timeDestroy = 0;    // seconds since it stuck in scenery
};

}  // namespace game
