#include "engine/physics/distance_joint2d.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "physics_world.h"

namespace engine {

void DistanceJoint2D::Reflect(Fields<DistanceJoint2D>& f) {
  ReflectJoint(f);
  f("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_)("distance", &DistanceJoint2D::distance_)(
      "maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_);
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
  autoConfigureDistance_ = on;
  if (on) Changed();
}

void DistanceJoint2D::SetDistance(float d) {
  if (!CheckFinite(d, "distance")) return;
  if (d < 0) {
    Log::Warning("Ignored a negative distance for the DistanceJoint2D of '" + gameObject().name() + "'");
    return;
  }
  distance_ = d;
  Changed();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  Changed();
}

void DistanceJoint2D::Configure(const detail::JointFrame& frame) {
  if (autoConfigureDistance_) distance_ = Vec2::Distance(frame.worldAnchor, frame.worldConnectedAnchor);
}

b2Joint* DistanceJoint2D::Create(const detail::JointFrame& frame) {
  b2DistanceJointDef d;
  d.bodyA = frame.own;
  d.bodyB = frame.connected;
  d.localAnchorA = frame.own->GetLocalPoint(detail::ToB2(frame.worldAnchor));
  d.localAnchorB = frame.connected->GetLocalPoint(detail::ToB2(frame.worldConnectedAnchor));
  d.length = std::max(distance_, b2_linearSlop);
  d.maxLength = d.length;
  d.minLength = maxDistanceOnly_ ? 0.0f : d.length;  // a rope goes slack, a rod does not
  d.stiffness = 0;
  d.damping = 0;
  d.collideConnected = frame.collideConnected;
  return frame.world->CreateJoint(&d);
}

}  // namespace engine
