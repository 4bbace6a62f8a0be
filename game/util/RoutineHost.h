#pragma once
// The shared routine host: routines started here belong to no caller, so deactivating or
// destroying the object that asked, or loading another scene, does not stop them. They end by
// finishing, by StopStaticRoutine, or when the host is disabled. The host's object is made on
// first use and survives scene loads.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace game {

class RoutineHost : public engine::Behaviour {
 public:
  RoutineHost() { SetTicks(0); }

  // The host of this run, made when there is none or its object has been destroyed. None
  // outside a run and while the run tears down.
  static RoutineHost* instance();
  // Starts `routine` on the host at once (it runs up to its first wait inside this call).
  // Without a host the routine is dropped and the handle is none.
  static engine::RoutineHandle StartStaticRoutine(engine::Routine routine);
  static void StopStaticRoutine(const engine::RoutineHandle& handle);

 protected:
  void OnDisable() override;

 private:
  static inline engine::Ref<RoutineHost> m_Instance;
};

}  // namespace game
