#pragma once
// Keeps a body part upright while its figure lives: on every physics tick the part's body is
// turned a share of the way towards `targetRotation` through a move-rotation, which the physics
// step reaches through the body's angular velocity (contacts and joints keep acting, and the body
// keeps the spin it had; it is never teleported). The share is force x forceRate x step time, at
// most all of it. It runs on the physics tick, not the frame tick: a move is used by the next
// step only, so at 30 fps a frame's whole share landed in one step of two and toppled the
// figure, and uneven frames made it hop. Body parts write `isBalance` and `forceRate` directly.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class CharacterBalance : public engine::Behaviour {
 public:
  float targetRotation = 0;  // degrees
  float force = 10;          // catch-up rate per second
  bool isBalance = true;
  float forceRate = 1;                  // 1 while healthy, 0.5 once the part is weak
  engine::Ref<engine::Rigidbody2D> rb;  // the part's body, taken at start

  CharacterBalance() { SetTicks(kTickFixedUpdate); }
  static void Reflect(engine::Fields<CharacterBalance>& f);
  const char* TypeName() const override { return "CharacterBalance"; }

  void Start() override;
  void FixedUpdate() override;

  // The angle a body at `current` degrees is turned to, `t` of the shortest way to `target`.
  static float Step(float current, float target, float t);
};

}  // namespace game
