#include "powers/FirePower.h"

#include "engine/ref.h"
#include "engine/serialize.h"
#include "util/RoutineHost.h"
#include "util/RoutineUtils.h"

namespace game {

void FirePower::Reflect(engine::Fields<FirePower>& f) { ReflectBase(f); }

void FirePower::PowerRunning() {
  PowerCore::PowerRunning();
  if (IsFire) return;
  IsFire = true;
  if (hideRoutine.valid()) RoutineHost::StopStaticRoutine(hideRoutine);
  hideRoutine = {};
}

void FirePower::PowerStopped() {
  IsFire = false;
  if (hideRoutine.valid()) RoutineHost::StopStaticRoutine(hideRoutine);
  // On the shared host, so hiding the object cannot cut its own hide short; the handle reads as
  // none if the object is gone first.
  hideRoutine = RoutineUtils::PlayRoutine(
      [self = engine::Ref<FirePower>(this)] {
        if (FirePower* fire = self.Get()) {
          fire->hideRoutine = {};
          fire->PowerCore::Hide();
        }
      },
      kHideDelay);
}

}  // namespace game
