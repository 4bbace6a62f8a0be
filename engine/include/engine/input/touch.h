#pragma once
// Touches as the game reads them: screen pixels with the origin at the bottom-left corner and
// y up (as the camera's screen points), one phase per frame.
#include <cstdint>

#include "engine/math.h"

namespace engine {

// Began: the frame the finger landed. Moved / Stationary: later frames, by whether it moved
// since the last frame. Ended: the frame it lifted. Cancelled: the frame the system took it
// away (the window lost focus); like Ended, it is gone the frame after.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;      // small and stable while the finger is down; freed ids are reused
  Vec2 position{};       // screen pixels, bottom-left origin
  Vec2 deltaPosition{};  // since the last frame
  Vec2 startPosition{};  // where it began
  TouchPhase phase = TouchPhase::Began;
};

inline bool IsDown(TouchPhase p) {
  return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

}  // namespace engine
