#include "weapons/WeaponShared.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {
namespace {
constexpr float kPowerReach = 20;
}

bool TouchSelectsWeapon(const engine::RaycastHit2D& hit, std::string_view weaponTag, const engine::GameObject& weapon) {
  if (!hit.collider) return false;
  const engine::GameObject& touched = hit.collider->gameObject();
  return touched.CompareTag(weaponTag) && &touched == &weapon;
}

float WeaponPowerStrength(float distance) { return kPowerReach - distance; }

void PushWeaponByPower(engine::Rigidbody2D* rb, engine::Vec2 position, const PowerData& power, float sign) {
  if (!rb) return;
  const engine::Vec2 toPower = power.PowerPosition - position;
  const float k = WeaponPowerStrength(toPower.Magnitude());
  rb->AddForce(toPower.Normalized() * (k * sign * power.PowerScale));
}

void KnockWeaponBack(engine::Rigidbody2D* rb, engine::Vec2 direction) {
  if (rb) rb->AddForce(direction * -1.0f, engine::ForceMode2D::Impulse);
}

}  // namespace game
