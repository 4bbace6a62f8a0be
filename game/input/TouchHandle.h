#pragma once
// Queries about the first touch (touch 0). Each is false when there is no touch.
#include "core/SceneSingleton.h"
#include "engine/math.h"

namespace game {

class TouchHandle : public SceneSingleton<TouchHandle> {
 public:
  const char* TypeName() const override { return "TouchHandle"; }

  bool IsTouchBegan() const;
  // Moved or resting.
  bool IsTouchMoved() const;
  bool IsTouchEnded() const;
  // Always the zero vector: the touch layer reads positions from the touches themselves.
  engine::Vec2 TouchPosition() const { return {}; }
  // Has no effect; the raycast lives in RaycastManager.
  void RaycastChecking() {}
};

}  // namespace game
