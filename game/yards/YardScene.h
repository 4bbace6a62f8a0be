#pragma once
// What a yard is in the running scene, both ways. Capture reads the map, every placed object
// (in the order the spawner handed them out) with the pose and motion of each of its bodies,
// each body part's hit points, state and element, the parts that are gone, what is stuck in
// which part and where, the mines' armed state and the fuses' time left, and every tool with
// its two ends and rest length.
//
// Restoring puts a checked yard (ReadYardText) back through the spawner's pools, so the figure
// count and the object list stay true. It takes a few frames, as a fresh copy from the pool
// keeps its body parts still for a moment: RestoreYard is a routine the caller runs on a
// behaviour.
#include <string>
#include <vector>

#include "engine/json_fwd.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace game {

class ToolCore;

// The placed objects, as the spawner lists them: live, active, with an object core.
std::vector<engine::GameObject*> YardObjects();

// The current yard as the body of a yard file ("format", "name" and "date" are the caller's).
engine::Json CaptureYard(engine::Context& ctx);
// The same for some of the placed objects only, with the tools that hold on them; an object
// stuck in one that is not among them is kept as it is now, loose.
// `tools`, when given, gets the tools as the yard lists them.
engine::Json CaptureObjects(engine::Context& ctx, const std::vector<engine::GameObject*>& objects,
                            std::vector<ToolCore*>* tools = nullptr);
// One placed tool as a yard lists it, holding one of `objects` (its "object" is the index);
// null when it holds none of them or is still being placed.
engine::Json CaptureTool(const ToolCore& tool, const std::vector<engine::GameObject*>& objects);
// Puts a tool of a yard back on its object, `objects` as the yard lists them; none when it
// cannot (its object or body is gone).
ToolCore* RestoreTool(const engine::Json& tool, const std::vector<engine::GameObject*>& objects);

// Hands every tool and every placed object back to its pool.
void ClearYard(engine::Context& ctx);

// What AddToYard put back, in the yard's order: an empty reference where an object or tool
// could not be placed.
struct YardRestore {
  bool done = false;
  std::vector<engine::Ref<engine::GameObject>> objects, tools;
};

// Puts the objects and tools of `yard` into the yard on show, beside what is there (the map
// stays). `out`, when given, is filled as it goes and marked done at the end.
engine::Routine AddToYard(engine::Json yard, YardRestore* out);

// Clears the yard, waits a frame for the pools to settle, and puts `yard` back on its map.
// `done` is set when it has finished.
engine::Routine RestoreYard(engine::Json yard, bool* done);

}  // namespace game
