/*
 * Passes lasting contacts on to the struck body part, which applies the grinding itself; an object
 * without the People tag or without a UtilityCollision is ignored.
 */
#include "weapons/SpikeSawWeapon.h"

#include "engine/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/serialize.h"
#include "objects/UtilityCollision.h"

namespace game {

void SpikeSawWeapon::Reflect(engine::Fields<SpikeSawWeapon>& f) { ReflectBase(f); }

void SpikeSawWeapon::OnCollisionStay2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("People")) return;
  if (auto* part = other->GetComponent<UtilityCollision>()) part->AddDamageStay(collision, MeleeDamage);
}

}  // namespace game
