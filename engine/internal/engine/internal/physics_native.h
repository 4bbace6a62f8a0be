#pragma once
// The Box2D world behind a context's physics, read only: a benchmark copies its bodies into a
// bare world to time Box2D's own step beside the engine's. The engine, its tests and its
// benchmarks only, like every header of this folder.
#include <box2d/box2d.h>

#include "engine/physics/physics_system.h"

namespace engine::detail {

const b2World& NativeWorld(const PhysicsSystem& physics);

}  // namespace engine::detail
