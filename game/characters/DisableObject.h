#pragma once
// Hands a pooled copy back to the named pool a fixed time after it was switched on: for
// effects that play once and that nobody else returns.
#include "core/PoolName.h"
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace game {

class DisableObject : public engine::Behaviour {
 public:
  PoolName poolName = PoolName::None;  // template data
  float timer = 0.5f;                  // seconds of game time
  float t = 0;                         // elapsed

  static void Reflect(engine::Fields<DisableObject>& f);
  const char* TypeName() const override { return "DisableObject"; }

  // A copy that comes back from the pool counts from zero again, whoever returned it.
  void OnEnable() override { t = 0; }
  void Update() override;
};

}  // namespace game
