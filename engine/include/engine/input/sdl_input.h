#pragma once
// SDL's events as input events. The window's event hook hands each polled event here with
// the conversions from window points and from SDL's normalised finger coordinates to screen
// pixels (the render system knows both).
#include <functional>

#include "engine/math.h"

union SDL_Event;

namespace engine {

class InputSystem;

struct ScreenMapping {
  std::function<Vec2(float, float)> fromWindowPoint;  // SDL mouse coordinates (top-left origin)
  std::function<Vec2(float, float)> fromNormalized;   // SDL finger coordinates (0..1, top-left)
};

// Queues the input event that `e` carries; false when it carries none (window events other
// than focus loss, keys, ...) and for the mouse events SDL makes from a touch, since the
// input system lets the first finger drive the button itself.
bool FeedSdlEvent(InputSystem& input, const SDL_Event& e, const ScreenMapping& mapping);

}  // namespace engine
