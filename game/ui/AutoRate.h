#pragma once
// A second rating timer for the canvas manager's object, beside the canvas manager's own: it
// opens the rating popup after `TimeAfterShow` seconds of game time, then every 490 to 600 s,
// until the stored "Rate" says the game was rated (read once, at start).
//
// Placed beside the canvas manager's timer it keeps to the same promises: a rating given in
// this session stops it too, and it counts from the rating popup's close, whoever opened it,
// so a closed rating popup comes back no sooner than 490 s later.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace game {

class CanvasManager;

class AutoRate : public engine::Behaviour {
 public:
  bool IsRate = false;
  float TimeAfterShow = 490;
  float Timer = 0;

  static void Reflect(engine::Fields<AutoRate>& f);
  const char* TypeName() const override { return "AutoRate"; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<game::CanvasManager> CanvasManager;
};

}  // namespace game
