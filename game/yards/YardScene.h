#pragma once
// What a yard is in the running scene, both ways. Capture reads the map, every placed object
// (in the order the spawner handed them out) with the pose and motion of each of its bodies,
// each body part's hit points, state and element, the parts that are gone, the mines' armed
// state and the fuses' time left, and every tool with its two ends and rest length.
//
// Restoring puts a checked yard (ReadYardText) back through the spawner's pools, so the figure
// count and the object list stay true. It takes a few frames, as a fresh copy from the pool
// keeps its body parts still for a moment: RestoreYard is a routine the caller runs on a
// behaviour.
#include <string>

#include "engine/routine.h"
#include "engine/serialize.h"

namespace engine {
class Context;
}

namespace game {

// The current yard as the body of a yard file ("format", "name" and "date" are the caller's).
engine::Json CaptureYard(engine::Context& ctx);

// Hands every tool and every placed object back to its pool.
void ClearYard(engine::Context& ctx);

// Clears the yard, waits a frame for the pools to settle, and puts `yard` back. `done` is set
// when it has finished.
engine::Routine RestoreYard(engine::Json yard, bool* done);

}  // namespace game
