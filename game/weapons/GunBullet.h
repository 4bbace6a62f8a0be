#pragma once
// A bullet: flies straight along its own +x at `speed` and goes back to its pool at the first
// thing it meets. Anything but a body part gets a small spark (BulletExplosionRed, 0.3 times
// `sizeEffect`, for 0.5 s); a body part shows its own hit effect.
#include "weapons/BulletCore.h"

namespace game {

class GunBullet : public BulletCore {
 public:
  float speed = 4;                               // world units a second; the weapon sets it
  engine::Ref<engine::GameObject> spriteBullet;  // the drawn child

  static void Reflect(engine::Fields<GunBullet>& f);
  const char* TypeName() const override { return "GunBullet"; }

  // Launches from `start` facing `rotation` (degrees about z); `direction` is what the body
  // part reads as the hit's direction.
  void Init(engine::Vec3 start, engine::Vec3 direction, float damage, float rotation, float speed);

 protected:
  void Update() override;
  void OnHit(engine::GameObject& other, engine::Vec2 point) override;
};

}  // namespace game
