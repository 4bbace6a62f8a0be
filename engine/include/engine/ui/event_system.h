#pragma once
// The interface's view of the pointer, for the game: the selected element (the last button or
// slider pressed; a press elsewhere clears it) and whether a press landed on the interface.
// Reads the current context's interface (ui_system.h); without one nothing is selected.
#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class EventSystem {
 public:
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* obj);
  // The pointer went down on an interface element in this frame (a raycast target that a
  // canvas group does not let through).
  static bool pointerDownOnInterface();
  // The first touch (or the cursor) is over an interface element now.
  static bool IsPointerOverGameObject();
  // The topmost interface element under a screen point, or null.
  static GameObject* RaycastTop(Vec2 screen);
};

}  // namespace engine
