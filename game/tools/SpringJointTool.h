#pragma once
// The tools held by a spring joint on the free end: wood, steel, spring and bandage. They
// differ only in their template's `damping` and `frequency` and in their looks; the spring
// rests at the length the tool had when the finger lifted.
#include "tools/ToolCore.h"

namespace game {

class SpringJointTool : public ToolCore {
 public:
  void InitializeObject() override;
  void SetupJoint(engine::Rigidbody2D* rb2d, engine::Vec2 point) override;
};

}  // namespace game
