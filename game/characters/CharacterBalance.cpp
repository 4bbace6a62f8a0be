/*
 * Turns a body towards its target angle by a share of the shortest way on each physics tick, for
 * as long as balancing is on.
 */
#include "characters/CharacterBalance.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/serialize.h"
#include "engine/time.h"

namespace game {

void CharacterBalance::Reflect(engine::Fields<CharacterBalance>& f) {
  f("targetRotation", &CharacterBalance::targetRotation);
  f("force", &CharacterBalance::force);
  f("isBalance", &CharacterBalance::isBalance);
  f("forceRate", &CharacterBalance::forceRate);
}

void CharacterBalance::Start() {
  if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

// From 350 to 10 with t 0.5, the raw difference of -340 becomes 20 and the result is 360; the
// angle is not wrapped back into one turn.
float CharacterBalance::Step(float current, float target, float t) {
  // Within a turn the difference is its own remainder; fmod would give it back unchanged.
  float diff = target - current;
  if (!(std::fabs(diff) < 360.0f)) diff = std::fmod(diff, 360.0f);
  if (diff < 0) diff += 360;
  if (diff > 180) diff -= 360;
  return current + t * diff;
}

void CharacterBalance::FixedUpdate() {
  if (!isBalance) return;
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  // With force 10, rate 1 and a step of 0.02 s the share is 0.2. The upper limit keeps a long step
  // from turning past the target.
  const float t = std::clamp(force * forceRate * engine::Time::deltaTime(), 0.0f, 1.0f);
  if (!(t > 0)) return;
  body->MoveRotation(Step(body->rotation(), targetRotation, t));
}

}  // namespace game
