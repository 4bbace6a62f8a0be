#pragma once
// A steel bar: the stiffest spring, it holds its length. Its damping and frequency are template data.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "tools/SpringJointTool.h"

namespace game {

class SteelTool : public SpringJointTool {
 public:
  SteelTool() { toolType = ToolType::Steel; }
  static void Reflect(engine::Fields<SteelTool>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "SteelTool"; }
};

}  // namespace game
