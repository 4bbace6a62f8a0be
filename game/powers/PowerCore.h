#pragma once
// The behaviour on each power object of the play scene. Its record (kind, strength, radius and
// damages, set in scene data) is what the power system broadcasts while the power is painted;
// the position is filled in from where the object stands at the moment of each broadcast.
#include "core/PowerData.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/serialize_fwd.h"

namespace game {

class PowerCore : public engine::Behaviour {
 public:
  PowerData Power;

  PowerCore() { SetTicks(0); }
  explicit PowerCore(PowerType kind) : PowerCore() { Power.PowerType = kind; }
  static void Reflect(engine::Fields<PowerCore>& f);
  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    f("Power", &PowerCore::Power);
  }
  const char* TypeName() const override { return "PowerCore"; }

  // Broadcasts a copy of the record from the object's current world position.
  virtual void PowerRunning();
  // The finger has lifted.
  virtual void PowerStopped() {}
  virtual void Show();
  virtual void Hide();

  engine::GameObject& GetObject() const { return gameObject(); }
  bool IsActive() const { return gameObject().activeInHierarchy(); }
  engine::Transform& GetTransform() const { return transform(); }
};

}  // namespace game
