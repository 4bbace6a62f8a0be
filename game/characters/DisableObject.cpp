/*
 * Adds up game time in Update and, once it passes the timer, pushes the object to the pool or,
 * where there is none, switches it off.
 */
#include "characters/DisableObject.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "spawn/PoolManager.h"

namespace game {

void DisableObject::Reflect(engine::Fields<DisableObject>& f) {
  f("poolName", &DisableObject::poolName);
  f("timer", &DisableObject::timer);
}

void DisableObject::Update() {
  t += engine::Time::deltaTime();
  if (!(t > timer)) return;
  // Cleared first, so an object still active afterwards waits a full timer again.
  t = 0;
  if (PoolManager* pool = PoolManager::Instance()) {
    pool->PushPool(&gameObject(), poolName);
    return;
  }
  engine::Log::Warning("DisableObject: no pool takes '" + gameObject().name() + "' back; it is only switched off");
  gameObject().SetActive(false);
}

}  // namespace game
