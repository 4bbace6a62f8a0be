#pragma once
// Turns the first touch into the touch events of the bus, once a frame. A touch that begins
// over a collider raises OnTouchBegan with the hit; every touch that begins raises
// OnTouchPBegan once; a tracked touch raises OnTouchDrag each frame it moves or rests, and
// OnTouchEnded when it lifts (or, with the zero vector, when it vanished without an end phase).
// While the game is paused the pointer raises the three pause-state events instead.
//
// Frames in which a press lands on a selected interface element are skipped entirely, so a
// touch that starts on the interface is never tracked.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/serialize_fwd.h"

namespace game {

class RaycastManager : public engine::Behaviour {
 public:
  enum class RaycastState : std::int32_t { None = 0, Running = 1 };

  // Running while a touch (or, paused, a press) that began in a frame seen here is tracked.
  // The paused and unpaused paths share it: whichever sees the end of a touch ends it.
  RaycastState state = RaycastState::None;
  engine::LayerMask IngoreLayer;  // layers the touch ray does not see

  static void Reflect(engine::Fields<RaycastManager>& f);
  const char* TypeName() const override { return "RaycastManager"; }

  // The touch path (game running) and the pointer path (game paused).
  void RaycastChecking();
  void RaycastCheckingOnPauseState();

  // The collider under a screen position, through the main camera's ray (a point test for the
  // side-view camera). Empty without a camera.
  engine::RaycastHit2D TouchRaycast(engine::Vec2 screenPosition) const;

 protected:
  void Update() override;
};

}  // namespace game
