#pragma once
// Raw input as it arrives from the platform or from a script, before it is turned into frame
// phases. Real events (SDL, sdl_input.h) and scripted ones (scripted_input.h) take the same
// path: InputSystem::Queue.
#include <cstdint>

#include "engine/math.h"

namespace engine {

enum class InputEventType {
  FingerDown,    // `finger` lands at `position`
  FingerMove,    // `finger` moves to `position`
  FingerUp,      // `finger` lifts at `position`
  FingerCancel,  // `finger` is taken away
  MouseDown,     // `button` (0 left, 1 right, 2 middle) pressed at `position`
  MouseUp,       // `button` released at `position`
  MouseMove,     // the cursor moves to `position`
  CancelAll,     // focus lost: every touch is cancelled and every button released
  Back,          // the system's back button (a phone's; Escape on a desktop)
  KeyDown,       // the key `button` (a KeyCode) goes down
};

// The keys the game asks about (a desktop's extras; phones have none).
enum class KeyCode { None = 0, F12 = 1, F3 = 2 };

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  std::int64_t finger = 0;  // the platform's finger id (any value; mapped to small ids)
  int button = 0;
  Vec2 position{};  // screen pixels, bottom-left origin
  // A mouse event that the platform made from a touch: it moves the pointer and its button but
  // makes no touch of its own. (The SDL feed drops such events instead, since the first finger
  // drives the button itself.)
  bool fromTouch = false;
};

}  // namespace engine
