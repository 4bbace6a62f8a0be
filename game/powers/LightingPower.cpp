#include "powers/LightingPower.h"

#include "engine/serialize.h"
#include "engine/transform.h"
#include "spawn/PoolByID.h"
#include "util/RoutineUtils.h"

namespace game {

void LightingPower::Reflect(engine::Fields<LightingPower>& f) {
  ReflectBase(f);
  f("lightingTemplate", &LightingPower::lightingTemplate);
}

void LightingPower::PowerRunning() {
  PowerCore::PowerRunning();
  PoolByID* pool = PoolByID::Instance();
  if (!pool || !lightingTemplate) return;
  engine::GameObject* strike = pool->GetFromPool(lightingTemplate.Get(), transform().position(), 0);
  if (!strike) return;
  strike->SetActive(true);
  // The pool and the copy may be gone by then (another scene): both are checked handles.
  RoutineUtils::PlayRoutine(
      [poolRef = engine::Ref<PoolByID>(pool), copy = engine::Ref<engine::GameObject>(strike)] {
        if (PoolByID* p = poolRef.Get()) p->PushToPool(copy.Get());
      },
      kStrikeSeconds);
}

}  // namespace game
