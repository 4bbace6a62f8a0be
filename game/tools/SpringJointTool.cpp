/*
 * Prepares the spring joint with no body and automatic length, then connects it to the held body.
 */
#include "tools/SpringJointTool.h"

#include "engine/physics/spring_joint2d.h"

namespace game {

void SpringJointTool::InitializeObject() {
  ToolCore::InitializeObject();
  auto* joint = Joint<engine::SpringJoint2D>();
  if (!joint) return;
  joint->SetConnectedBody(nullptr);
  joint->SetAutoConfigureDistance(true);
}

void SpringJointTool::SetupJoint(engine::Rigidbody2D* rb2d, engine::Vec2 point) {
  ToolCore::SetupJoint(rb2d, point);
  auto* joint = Joint<engine::SpringJoint2D>();
  if (!joint) return;
  joint->SetDampingRatio(damping);
  joint->SetFrequency(frequency);
  joint->SetConnectedBody(rb2d);
  joint->SetConnectedAnchor(point);
  // Comes after the body and anchor are set, so the length is frozen for the new ends.
  joint->SetAutoConfigureDistance(false);
}

}  // namespace game
