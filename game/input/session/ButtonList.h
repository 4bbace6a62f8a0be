#pragma once
// The interface's active buttons as the scene summary lists them, so that a script can find a
// button by its name in one run and press it in the next: the object's path from its root
// (what GameObject::Find takes), its label (the first text under it, empty when none), its
// rectangle on the screen in the pixels a session script uses (origin bottom left) and whether it
// takes presses (its own flag and every canvas group above it, its middle on the screen and no
// canvas group above it hidden or fading; something drawn over it may still catch the press).
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace game {

struct ButtonEntry {
  std::string path;
  std::string label;
  engine::Vec2 min, max;  // the screen rectangle's corners
  bool interactable = false;
};

// Every button of an active object of the scene (not of what outlives scene loads), in the
// order the objects were made (the data's order).
std::vector<ButtonEntry> ActiveButtons(engine::Context& ctx);
// "Canvas/GameUICanvas/Close": the names from the root down.
std::string ObjectPath(const engine::GameObject& go);

}  // namespace game
