/*
 * Stores the object's present position in the record and broadcasts a local copy; showing and
 * hiding only switch the object's active flag.
 */
#include "powers/PowerCore.h"

#include "core/GameEvent.h"
#include "engine/serialize.h"
#include "engine/transform.h"

namespace game {

void PowerCore::Reflect(engine::Fields<PowerCore>& f) { ReflectBase(f); }

void PowerCore::PowerRunning() {
  const engine::Vec3 p = transform().position();
  Power.PowerPosition = {p.x, p.y};
  const PowerData copy = Power;
  GameEvent::OnChangePowerMethod(copy);
}

void PowerCore::Show() { gameObject().SetActive(true); }

void PowerCore::Hide() { gameObject().SetActive(false); }

}  // namespace game
