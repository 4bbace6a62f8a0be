#pragma once
// A placed construction tool as the spawner's remove mode sees it: the tool behaviour on the
// root of a tool's objects implements this, and a tap in remove mode on anything tagged "Tool"
// takes the tool away through it.
namespace game {

class RemovableTool {
 public:
  virtual ~RemovableTool() = default;
  virtual void RemoveObject() = 0;
};

}  // namespace game
