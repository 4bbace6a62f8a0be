#pragma once
// Keeps a trigger box stretched along a construction tool, between the tool's two ends, on a
// child named "Dynamic" (same layer and tag as the tool). The placed tool's touch handler
// ignores touches on that child.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class ToolEndPoints;

class DynamicCollider : public engine::Behaviour {
 public:
  float width = 0.5f;                              // across the line, world units
  engine::Ref<engine::BoxCollider2D> boxCollider;  // made at start

  DynamicCollider() { SetTicks(kTickUpdate); }
  static void Reflect(engine::Fields<DynamicCollider>& f);
  const char* TypeName() const override { return "DynamicCollider"; }

  void Start() override;
  void Update() override;

  // The tool on the same object (none when it carries no tool).
  ToolEndPoints* toolCore() const;
};

}  // namespace game
