#pragma once
// What the canvas asks of the power system and the tool system: choosing a power and choosing
// a tool. The canvas sits above both, so it names them only through these two interfaces; the
// scene's power system (PowerSysterm) and tool system (ToolSystem) implement them with their
// own SelectPower and SelectTool. The canvas looks for an active component that implements one
// each time it needs it; with none in the scene the call is skipped. They are declared with the
// core so that those systems need not depend on the interface layer.
#include "core/Enums.h"

namespace game {

class PowerSelection {
 public:
  virtual ~PowerSelection() = default;
  // None switches every power off.
  virtual void SelectPower(PowerType powerType) = 0;
};

class ToolSelection {
 public:
  virtual ~ToolSelection() = default;
  // Sets the tool that a touch in tool mode draws; None draws nothing.
  virtual void SelectTool(ToolType tool) = 0;
};

}  // namespace game
