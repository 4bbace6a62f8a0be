#pragma once
// A coil spring: soft and lively, it bounces the body about its rest length. Its damping and frequency are template
// data.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "tools/SpringJointTool.h"

namespace game {

class SpringTool : public SpringJointTool {
 public:
  SpringTool() { toolType = ToolType::Spring; }
  static void Reflect(engine::Fields<SpringTool>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "SpringTool"; }
};

}  // namespace game
