/*
 * Gathers the colliders at the moment of the call and visits each pair once, as j starts past i:
 * three colliders give 0-1, 0-2 and 1-2. Colliders added later need another call.
 */
#include "characters/IgnoreCollision.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

namespace game {

void IgnoreCollision::IgnoreCollisionObject() {
  const std::vector<engine::Collider2D*> colliders = gameObject().GetComponentsInChildren<engine::Collider2D>();
  for (std::size_t i = 0; i < colliders.size(); ++i)
    for (std::size_t j = i + 1; j < colliders.size(); ++j)
      engine::Physics2D::IgnoreCollision(colliders[i], colliders[j], true);
}

}  // namespace game
