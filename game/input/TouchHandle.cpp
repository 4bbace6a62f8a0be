/*
 * Answers questions about the first touch's phase straight from the engine's input, keeping no
 * state; a cancelled touch matches none of them.
 */
#include "input/TouchHandle.h"

#include "engine/input/input.h"

namespace game {
namespace {
bool FirstTouchIs(bool (*test)(engine::TouchPhase)) {
  // The count is tested first, so touch 0 is not asked for when there is none.
  return engine::Input::touchCount() > 0 && test(engine::Input::GetTouch(0).phase);
}
}  // namespace

bool TouchHandle::IsTouchBegan() const {
  return FirstTouchIs([](engine::TouchPhase p) { return p == engine::TouchPhase::Began; });
}

bool TouchHandle::IsTouchMoved() const {
  return FirstTouchIs(
      [](engine::TouchPhase p) { return p == engine::TouchPhase::Moved || p == engine::TouchPhase::Stationary; });
}

bool TouchHandle::IsTouchEnded() const {
  return FirstTouchIs([](engine::TouchPhase p) { return p == engine::TouchPhase::Ended; });
}

}  // namespace game
