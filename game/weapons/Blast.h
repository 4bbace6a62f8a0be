#pragma once
// What every explosive does alike once it has gone Broken, and the triggers several share.
//
// GoOff: the pooled effect at the explosive's position (scaled when `scale` is given, else as
// the pool hands it out), the area blast on the bus with the explosive's own zone, damage and
// element, the explosive's sound (`shot`) played where it went off, the effect handed back to
// the pool 1.5 s later, and the explosive itself handed back under `kind` (deactivated at once).
// Receivers answer the blast inside the broadcast, so explosives caught in it go off, and
// their own blasts spread, before GoOff returns: a whole chain goes off in one call.
#include <optional>

#include "core/Enums.h"
#include "core/PoolName.h"
#include "engine/math.h"
#include "objects/PowerData.h"

namespace engine {
class GameObject;
struct Collision2D;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class WeaponCore;

void GoOff(WeaponCore& explosive, PoolName effect, std::optional<engine::Vec3> scale, float zone, ParticleType type,
           PoolName kind);

// Whether the other side of a contact is a projectile (tagged "Bullet" on its collider or on
// its body's object).
bool IsBulletContact(const engine::Collision2D& collision);

// Whether a touch sets off the explosive `self`: it began on a collider of its own scene object,
// in free play (a tap meant to place or remove things sets nothing off).
bool TapSetsOff(const engine::RaycastHit2D& hit, const engine::GameObject& self);

// Whether a broadcast power sets off an explosive at `position`: lightning or fire whose size
// reaches it.
bool PowerSetsOff(const PowerData& power, engine::Vec2 position);

}  // namespace game
