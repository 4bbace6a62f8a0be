#pragma once
// A bandage strip: a soft, well damped spring that gives without bouncing. Its damping and frequency are template data.
#include "engine/serialize.h"  // for the inline Reflect; only the registration includes this header
#include "tools/SpringJointTool.h"

namespace game {

class BandageTool : public SpringJointTool {
 public:
  BandageTool() { toolType = ToolType::Bandage; }
  static void Reflect(engine::Fields<BandageTool>& f) { ReflectBase(f); }
  const char* TypeName() const override { return "BandageTool"; }
};

}  // namespace game
