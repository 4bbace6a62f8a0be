// The stacking order that physics point queries use: the render system's sorting layers and
// orders. Physics knows nothing of rendering; the render system hands it this when both are
// in the build and the context has a physics system.
#include "physics_stacking.h"

#include <algorithm>

#include "engine/render/renderer.h"
#if RY_RENDER_WITH_PHYSICS
#include "engine/physics/physics_system.h"
#endif

namespace engine {

int StackingKey(const GameObject& obj) {
  int layer = 0;
  int order = SortingOrderOf(obj, &layer);
  // One number: the layer outranks the order, as in the world pass.
  return std::clamp(layer, -16384, 16383) * 65536 + std::clamp(order, -32768, 32767);
}

bool InstallPhysicsStacking([[maybe_unused]] Context& ctx) {
#if RY_RENDER_WITH_PHYSICS
  if (PhysicsSystem* p = PhysicsSystem::Of(ctx)) {
    p->SetSortingOrderProvider([](const GameObject& o) { return StackingKey(o); });
    return true;
  }
#endif
  return false;
}

}  // namespace engine
