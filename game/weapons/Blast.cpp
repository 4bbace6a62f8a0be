/*
 * Carries out an explosion for the explosives and answers which contacts, touches and powers count
 * as triggers. GoOff shows the effect, broadcasts the damage, then plays the sound and gives both
 * objects back. It keeps no state and has no guard against a second call, so a caller marks itself
 * Broken first; the three tests change nothing and leave the decision to the caller.
 */
#include "weapons/Blast.h"

#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/transform.h"
#include "spawn/PoolManager.h"
#include "weapons/WeaponCore.h"

namespace game {
namespace {
constexpr float kEffectSeconds = 1.5f;
constexpr std::string_view kBullet = "Bullet";
}  // namespace

void GoOff(WeaponCore& explosive, PoolName effect, std::optional<engine::Vec3> scale, float zone, ParticleType type,
           PoolName kind) {
  // Copied before the broadcast, so that effect, damage and sound share one spot even if a
  // receiver moves the explosive.
  const engine::Vec3 at = explosive.transform().position();
  PoolManager* pool = PoolManager::HasInstance() ? PoolManager::Instance() : nullptr;
  engine::GameObject* fx = pool ? pool->PopPool(effect, at, 0) : nullptr;
  if (fx && scale) fx->transform().SetLocalScale(*scale);

  GameEvent::OnAOEDamageMethod(at, zone, explosive.WeaponDamage, type);

  if (SoundManager::HasInstance()) SoundManager::Instance()->PlaySoundAtLocation(explosive.shot, at, 1);
  // The effect came from the pool, so a non-null fx means pool is non-null too.
  if (fx) pool->PushToPushAfter(fx, effect, kEffectSeconds);
  if (pool) {
    pool->PushPool(&explosive.gameObject(), kind);
  } else {
    explosive.gameObject().SetActive(false);  // no pool in this scene: at least it is gone
  }
}

bool IsBulletContact(const engine::Collision2D& collision) {
  if (collision.collider && collision.collider->gameObject().CompareTag(kBullet)) return true;
  return collision.gameObject && collision.gameObject->CompareTag(kBullet);
}

bool TapSetsOff(const engine::RaycastHit2D& hit, const engine::GameObject& self) {
  if (!hit.collider || &hit.collider->gameObject() != &self) return false;
  GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  return gm && gm->State == Gameplay::Ingame;
}

bool PowerSetsOff(const PowerData& power, engine::Vec2 position) {
  if (power.PowerType != PowerType::Lighting && power.PowerType != PowerType::Fire) return false;
  // The edge is outside: with a PowerSize of 3, a distance of 2.9 sets it off and exactly 3 does
  // not.
  return (position - power.PowerPosition).Magnitude() < power.PowerSize;
}

}  // namespace game
