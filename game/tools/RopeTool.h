#pragma once
// A rope: a distance joint on the free end that only holds the body from going further than
// the length it had when the finger lifted. It goes slack when the body comes closer and never
// pushes.
#include "tools/ToolCore.h"

namespace game {

class RopeTool : public ToolCore {
 public:
  RopeTool() { toolType = ToolType::Rope; }
  static void Reflect(engine::Fields<RopeTool>& f);
  const char* TypeName() const override { return "RopeTool"; }

  void InitializeObject() override;
  void SetupJoint(engine::Rigidbody2D* rb2d, engine::Vec2 point) override;
};

}  // namespace game
