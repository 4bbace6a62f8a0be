#pragma once
// What the player's own edits of the yard tell the undo history. The history is built on top
// of the subsystems that make the edits (the spawner, the tool gesture, the canvas), so it
// fills these slots in its own Register function. An empty slot records nothing.
//
// Placing is told once it is done (the new object is known); removing and clearing before they
// are done, while what goes can still be read.
#include <functional>

namespace engine {
class GameObject;
}

namespace game {

struct UndoLinks {
  using Object = std::function<void(engine::GameObject& object)>;

  Object Placed;                   // an object the player has just placed
  Object Removing;                 // an object the player is about to remove
  std::function<void()> Clearing;  // the player is about to clear the yard
  Object ToolPlaced;               // a tool whose joint has just taken hold
  Object ToolRemoving;             // a placed tool the player is about to remove

  // The links of this run.
  static UndoLinks& Get();
  // Back to all empty (tests).
  static void Reset();
};

}  // namespace game
