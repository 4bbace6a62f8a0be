#pragma once
// What the object core asks of subsystems built on top of it: the named pool that takes an
// object back, and the map blocks that know the play area. Those subsystems depend on the
// objects, not the other way round, so each fills its slot in its own Register function. An
// empty slot takes the documented fallback.
#include <functional>

#include "core/PoolName.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace game {

struct ObjectLinks {
  // Returns an object to the named pool under `kind`. Empty: the object is only deactivated,
  // with a warning.
  std::function<void(engine::GameObject* object, PoolName kind)> PushPool;
  // The position clamped into the play area shifted by (addX, addY). Empty: unclamped.
  std::function<engine::Vec2(engine::Vec2 position, float addX, float addY)> ConvertPosition;

  static ObjectLinks& Get();
  // Back to all empty (tests).
  static void Reset();
};

}  // namespace game
