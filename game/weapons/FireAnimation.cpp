/*
 * Runs a recoil as a countdown: Play fills left_, Update drains it, and Place turns what remains
 * into an offset from the rest position.
 */
#include "weapons/FireAnimation.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "spawn/PoolManager.h"

namespace game {

void FireAnimation::Reflect(engine::Fields<FireAnimation>& f) {
  f("kick", &FireAnimation::kick);
  f("duration", &FireAnimation::duration);
  f("flash", &FireAnimation::flash);
  f("muzzle", &FireAnimation::muzzle);
}

void FireAnimation::Play() {
  // Taken once only: a shot during a running recoil would otherwise store the kicked-back position
  // as rest, and the sprite would creep backwards.
  if (!hasRest_) {
    rest_ = transform().localPosition();
    hasRest_ = true;
  }
  left_ = std::max(duration, 0.0f);
  Place();
  if (flash == PoolName::None) return;
  PoolManager* pool = PoolManager::Instance();
  engine::GameObject* at = muzzle.Get();
  if (!pool || !at) return;
  const engine::Transform* weapon = transform().parent() ? transform().parent() : &transform();
  pool->PopPool(flash, at->transform().position(), weapon->rotation());
}

void FireAnimation::Update() {
  if (left_ <= 0) return;
  left_ -= engine::Time::deltaTime();
  Place();
}

void FireAnimation::Place() {
  // With a kick of 0.08 and a duration of 0.1, 0.05 s left gives t = 0.5 and an offset of 0.04.
  const float t = duration > 0 ? std::clamp(left_ / duration, 0.0f, 1.0f) : 0.0f;
  transform().SetLocalPosition(rest_ - engine::Vec3{kick * t, 0, 0});
}

}  // namespace game
