#pragma once
// A wooden beam: a firm spring that barely gives. Its damping and frequency are template data.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "tools/SpringJointTool.h"

namespace game {

class WoodTool : public SpringJointTool {
 public:
  WoodTool() { toolType = ToolType::Wood; }
  static void Reflect(engine::Fields<WoodTool>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "WoodTool"; }
};

}  // namespace game
