/*
 * Flies a bullet along its own +x and ends it at the first hit, with a brief impact effect unless
 * it struck a figure. The object is reused, so Init sets the pose, speed, direction and damage
 * anew for each shot.
 */
#include "weapons/GunBullet.h"

#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "spawn/PoolManager.h"

namespace game {
namespace {
constexpr float kImpactScale = 0.3f;
constexpr float kImpactSeconds = 0.5f;
}  // namespace

void GunBullet::Reflect(engine::Fields<GunBullet>& f) {
  ReflectBase(f);
  f("speed", &GunBullet::speed);
  f("spriteBullet", &GunBullet::spriteBullet);
}

void GunBullet::Init(engine::Vec3 start, engine::Vec3 dir, float dmg, float rotation, float spd) {
  transform().SetPositionAndRotation(start, rotation);
  speed = spd;
  direction = dir;
  damage = dmg;
  gameObject().SetActive(true);
}

// At a speed of 40 and a frame of 0.02 s the step is 0.8 units.
void GunBullet::Update() { Fly(transform().right() * (speed * engine::Time::deltaTime())); }

void GunBullet::OnHit(engine::GameObject& other, engine::Vec2 /*point*/) {
  if (!gameObject().activeInHierarchy()) return;  // a second contact of the same step
  // The tag and the position are read before ReturnToPool, after which the bullet no longer
  // belongs to this shot.
  const bool onFigure = other.CompareTag("People");
  const engine::Vec3 at = transform().position();
  ReturnToPool();
  if (onFigure) return;
  PoolManager* pool = PoolManager::Instance();
  if (!pool) return;
  if (engine::GameObject* fx = pool->PopPool(PoolName::BulletExplosionRed, at, 0)) {
    // A sizeEffect of 2 draws the effect at 0.6.
    const float s = kImpactScale * sizeEffect;
    fx->transform().SetLocalScale({s, s, 0});
    pool->PushToPushAfter(fx, PoolName::BulletExplosionRed, kImpactSeconds);
  }
}

}  // namespace game
