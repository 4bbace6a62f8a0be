#pragma once
// What the guns, the pistol, the shotgun and the bow share: held by one finger (selected), they
// are aimed and fired by a second. The frame a second finger lands, the weapon mirrors itself
// to face the nearest living figure and makes its next shot due at once; on every frame the
// finger rests or moves, the weapon's +x turns towards it (through the body, at the physics
// tick) and a shot leaves whenever more than 1 / `bulletPerSecond` seconds have gathered. A
// finger that only taps mirrors and fires nothing.
//
// Mirroring flips the sprite child about the weapon's x axis, moves the muzzle and the grip
// "point" to the other side, and swaps the two colliders of the weapon's own object: the first
// for the plain pose, the second for the mirrored one (taken in that order when the behaviour
// wakes).
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "weapons/FireAnimation.h"
#include "weapons/WeaponCore.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace game {

class FirearmCore : public WeaponCore {
 public:
  float bulletPerSecond = 1;
  float bulletSpeed = 40;                          // of the projectiles, world units a second
  engine::Ref<engine::GameObject> bulletTemplate;  // the projectile, pooled by PoolByID
  engine::Ref<engine::GameObject> bulletSpawn;     // projectiles start at its position
  engine::Ref<FireAnimation> fireAnimation;        // the recoil; none for the bow
  engine::Ref<engine::GameObject> spriteObject;    // the drawn child, flipped when mirrored
  engine::Ref<engine::GameObject> spawnButtlet;    // the muzzle child, moved when mirroring
  engine::Ref<engine::GameObject> point;           // the grip "point", moved when mirroring
  std::vector<engine::Ref<engine::Collider2D>> cols;
  float rotation = 0;  // the aim, degrees about z
  bool isFlip = false;

  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    WeaponCore::ReflectBase(f);
    f("bulletPerSecond", &FirearmCore::bulletPerSecond);
    f("bulletSpeed", &FirearmCore::bulletSpeed);
    f("bulletTemplate", &FirearmCore::bulletTemplate);
    f("bulletSpawn", &FirearmCore::bulletSpawn);
    f("fireAnimation", &FirearmCore::fireAnimation);
    f("spriteObject", &FirearmCore::spriteObject);
    f("spawnButtlet", &FirearmCore::spawnButtlet);
    f("point", &FirearmCore::point);
    f("isFlip", &FirearmCore::isFlip);
  }

  void Initialized(PoolName id, bool isReverse) override;
  // Mirrors towards the nearest living figure (the spawner's own position when none lives).
  void WeaponFlip();
  // The recoil and the shot's sound.
  void ResetParticles();

  float rateOfFireSeconds() const { return rateOfFire; }
  float delayOfFireSeconds() const { return delayOfFire; }

  // Local y of the muzzle and of the grip.
  struct Pose {
    float muzzleY = 0;
    float pointY = 0;
  };

 protected:
  virtual Pose SpawnPose() const = 0;
  virtual Pose AimPose(bool mirrored) const = 0;
  // A frame on which the second finger rests or moves, at `screen` pixels: GunShot at the
  // finger's world point, in the direction from the weapon to it.
  virtual void OnSecondFinger(engine::Vec2 screen);

  // Turns the aim towards `worldPoint` and counts the frame: true when a shot is due now.
  // `direction` and `angle` (degrees) are the aim's.
  bool Aim(engine::Vec3 worldPoint, engine::Vec2& direction, float& angle);
  // Aims at `worldPoint` and, when a shot is due, launches one projectile, whose `Projectile`
  // behaviour flies along the aim with the weapon's whole damage: true when the shot was due.
  template <class Projectile>
  bool FireOne(engine::Vec3 worldPoint) {
    engine::Vec2 direction;
    float angle = 0;
    if (!Aim(worldPoint, direction, angle)) return false;
    if (engine::GameObject* go = TakeProjectile(transform().rotation()))
      if (auto* projectile = go->GetComponent<Projectile>()) {
        const engine::Vec2 d = direction.Normalized();
        projectile->Init(MuzzlePosition(), {d.x, d.y, 0}, WeaponDamage, transform().rotation(), bulletSpeed);
      }
    return true;
  }
  // A copy of the projectile at the muzzle, active; none without a template or a pool.
  engine::GameObject* TakeProjectile(float rotationDegrees);
  engine::Vec3 MuzzlePosition() const;
  // The screen point on the plane of the map; false without a camera.
  static bool ScreenToWorld(engine::Vec2 screen, engine::Vec3& world);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void SetMirror(bool flip, Pose pose);
  float rateOfFire = 1;    // seconds between shots
  float delayOfFire = 10;  // seconds gathered since the last shot
};

}  // namespace game
