#pragma once
// The two ends of a placed construction tool, as DynamicCollider reads them. The tool behaviour
// implements this, so the collider needs no knowledge of the tools.
namespace engine {
class Transform;
}

namespace game {

class ToolEndPoints {
 public:
  virtual ~ToolEndPoints() = default;
  // The tool's start and end points; none while the tool has no such end.
  virtual engine::Transform* StartPoint() const = 0;
  virtual engine::Transform* EndPoint() const = 0;
};

}  // namespace game
