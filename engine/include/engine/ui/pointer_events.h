#pragma once
// What the interface tells the components of the element a press lands on. Any component may
// take part by deriving from these (a click sound on press, a guard against repeated taps):
// the event goes to every such component of the nearest object, from the element hit up
// through its parents, that has one. The pointer is the first touch (on a desktop, the left
// mouse button).
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

struct PointerEventData {
  Vec2 position{};       // screen pixels, bottom-left origin
  Vec2 pressPosition{};  // where the press began
  Vec2 delta{};          // since the last frame
  int pointerId = 0;     // the touch's finger id
  Ref<GameObject> hit;   // the element under the pointer when the event was made
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that received the press when the pointer lifts, wherever it is then.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// A tap: the pointer lifted over the same element it pressed (not when the touch was
// cancelled).
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// Each frame the pointer moves while pressed.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
