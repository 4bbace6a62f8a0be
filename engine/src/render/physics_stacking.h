#pragma once
// Internal: hands physics the on-screen stacking of objects (see physics_stacking.cpp).
namespace engine {
class Context;
class GameObject;
// The sorting layer and order of the object's renderer as one comparable number.
int StackingKey(const GameObject& obj);
// True once the context's physics system has the provider (false without one).
bool InstallPhysicsStacking(Context& ctx);
}  // namespace engine
