#include "tools/RopeTool.h"

#include "engine/physics/distance_joint2d.h"
#include "engine/serialize.h"

namespace game {

void RopeTool::Reflect(engine::Fields<RopeTool>& f) { ReflectBase(f); }

void RopeTool::InitializeObject() {
  ToolCore::InitializeObject();
  auto* joint = Joint<engine::DistanceJoint2D>();
  if (!joint) return;
  joint->SetConnectedBody(nullptr);
  joint->SetAutoConfigureDistance(true);
}

void RopeTool::SetupJoint(engine::Rigidbody2D* rb2d, engine::Vec2 point) {
  ToolCore::SetupJoint(rb2d, point);
  auto* joint = Joint<engine::DistanceJoint2D>();
  if (!joint) return;
  joint->SetConnectedBody(rb2d);
  joint->SetConnectedAnchor(point);
  joint->SetMaxDistanceOnly(true);
  // The length taken with the body and anchor in place is the ends' distance now; it stays.
  joint->SetAutoConfigureDistance(false);
}

}  // namespace game
