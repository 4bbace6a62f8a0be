#pragma once
// What a body part reads from the thing that hit it. The projectile and melee behaviours
// implement these, so the contact rules need not know the weapons.
#include "core/Enums.h"
#include "engine/math.h"

namespace game {

// A projectile (tag "Bullet").
class BulletDamageSource {
 public:
  virtual ~BulletDamageSource() = default;
  virtual float BulletDamage() const = 0;
  // The size of the hit's effect; scales the push.
  virtual float BulletSizeEffect() const = 0;
  // The direction of flight (world).
  virtual engine::Vec3 BulletDirection() const = 0;
};

// A melee weapon (tags "Melee" and "Melee-Dart").
class MeleeDamageSource {
 public:
  virtual ~MeleeDamageSource() = default;
  virtual float MeleeHitDamage() const = 0;
  // The element the blade carries into what it hits; None for a plain blade.
  virtual ParticleType MeleeHitParticle() const = 0;
};

}  // namespace game
