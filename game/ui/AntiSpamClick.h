#pragma once
// A guard against double taps: the first tap on the button goes through, then the button is
// not interactable for `timer` seconds of game time. The unlock belongs to this behaviour, so
// a button hidden while locked comes back locked; it unlocks when shown again (OnEnable).
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/button.h"

namespace game {

class AntiSpamClick : public engine::Behaviour {
 public:
  float timer = 0.5f;

  static void Reflect(engine::Fields<AntiSpamClick>& f);
  const char* TypeName() const override { return "AntiSpamClick"; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void OnClick();
  engine::Routine Unlock();
  engine::Ref<engine::Button> button;
};

}  // namespace game
