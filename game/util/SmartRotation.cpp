#include "util/SmartRotation.h"

#include "engine/time.h"
#include "engine/transform.h"

namespace game {

void SmartRotation::Update() {
  if (IsActive) transform().Rotate(speed * 2 * engine::Time::deltaTime());
}

}  // namespace game
