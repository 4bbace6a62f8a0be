#pragma once
// The input of the current context, for behaviours. Without an input system (a headless run
// that installed none) there are no touches and no buttons.
#include "engine/input/input_event.h"
#include "engine/input/touch.h"
#include "engine/math.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // Out of range: a default touch (with a warning).
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();  // screen pixels, bottom-left origin
  // The system's back button (Escape on a desktop) was pressed this frame.
  static bool GetBackButtonDown();
  static bool GetKeyDown(KeyCode key);  // pressed this frame
};

}  // namespace engine
