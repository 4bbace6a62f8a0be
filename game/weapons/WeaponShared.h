#pragma once
// What both weapon bases (WeaponCore for firearms, the bow and explosives; MeleeCore for
// blades and blunt weapons) do alike, written once:
// - a touch selects a weapon only on a collider of the weapon's own scene object that carries
//   the weapon's tag (a child collider, such as a grip or a blade guard, does not);
// - wind and gravity reach every weapon on the map: the power's size is not consulted, and the
//   strength falls off linearly to zero at 20 units and turns negative beyond (a far wind pulls);
// - a blast's direction points towards its centre; the weapon flies the other way with that
//   very impulse, so every weapon in a blast gets the same kick whatever its distance.
#include <string_view>

#include "engine/math.h"
#include "objects/PowerData.h"

namespace engine {
class GameObject;
class Rigidbody2D;
struct RaycastHit2D;
}  // namespace engine

namespace game {

bool TouchSelectsWeapon(const engine::RaycastHit2D& hit, std::string_view weaponTag, const engine::GameObject& weapon);
// Strength of a wind or gravity power at `distance` world units from its point.
float WeaponPowerStrength(float distance);
// Adds this physics tick's force of `power` on a weapon at `position`: away from the power
// point for sign −1 (wind), towards it for +1 (gravity). Nothing without a body.
void PushWeaponByPower(engine::Rigidbody2D* rb, engine::Vec2 position, const PowerData& power, float sign);
void KnockWeaponBack(engine::Rigidbody2D* rb, engine::Vec2 direction);

}  // namespace game
