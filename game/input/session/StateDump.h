#pragma once
// The summary of a play scene that a scripted session writes when it ends (--dump-state): the
// game state, play mode and map, the number of living figures, and every live placed object
// (in the order the pools handed them out) with its kind, world position and state, and for a
// figure each body part's hit points and state; every placed tool; then the screen's size and the interface's
// active buttons (ButtonList.h). Numbers are rounded to 1/10000 so that a file
// reads well; two runs of the same script with a fixed frame time write the same bytes.
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/json_fwd.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace game {

// One body part of a figure, as the dump shows it.
struct PartState {
  std::string name;
  float hp = 0;
  CharacterState state = CharacterState::Strong;
  PowerType power = PowerType::None;  // the element on the part (burning, frozen, struck)
  bool bleeding = false;              // a blood spray is attached
};

// One placed tool, as the dump shows it: its free end, the anchor on the held body (world
// positions) and the joint's rest length.
struct ToolState {
  ToolType kind = ToolType::None;
  engine::Vec2 free{}, anchor{};
  float length = 0;
};

// What the dump asks of the subsystems that know body parts and tools. Empty: figures are
// listed without their parts, and no tools are listed.
struct StateDumpLinks {
  std::function<std::vector<PartState>(engine::GameObject& figure)> FigureParts;
  std::function<std::vector<ToolState>(engine::Context& ctx)> Tools;

  static StateDumpLinks& Get();
  static void Reset();  // tests
};

// The live placed objects: every object a pool hands out (OnCreateObject) until it is handed
// back (OnRemoveObject), as the spawner lists them, and those the scene's data placed. Listens
// while it lives.
class PlacedObjects {
 public:
  PlacedObjects();
  ~PlacedObjects();
  PlacedObjects(const PlacedObjects&) = delete;
  PlacedObjects& operator=(const PlacedObjects&) = delete;

  // The objects still alive and active, in the order they were handed out; then the other
  // placed objects of the current scene (an object core with none above it), in creation order.
  std::vector<engine::GameObject*> Live() const;

 private:
  void Created(engine::GameObject* go);
  void Removed(engine::GameObject* go);
  std::vector<engine::Ref<engine::GameObject>> objects_;
};

// The summary of the current scene with these placed objects.
engine::Json BuildStateDump(engine::Context& ctx, const std::vector<engine::GameObject*>& placed);
// Writes it to `path` (replacing the file only once the whole text is written). False with
// `error` set when the file cannot be written.
bool WriteStateDump(const std::string& path, const engine::Json& dump, std::string& error);

}  // namespace game
