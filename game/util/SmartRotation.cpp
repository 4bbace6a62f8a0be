/*
 * Scales each turn by the frame time, keeping the spin steady at any frame rate: -45 over 0.02
 * seconds turns -1.8 degrees.
 */
#include "util/SmartRotation.h"

#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

void SmartRotation::Reflect(engine::Fields<SmartRotation>& f) {
  f("speed", &SmartRotation::speed);
  f("IsActive", &SmartRotation::IsActive);
}

void SmartRotation::Update() {
  if (IsActive) transform().Rotate(speed * 2 * engine::Time::deltaTime());
}

}  // namespace game
