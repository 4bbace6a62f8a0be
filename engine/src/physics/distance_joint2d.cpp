/*
 * Keeps two anchors a set length apart, or at most that far. The setters store a value and ask for
 * a rebuild, in which BuildJoint calls Configure, which may measure the length, and then Create,
 * which puts it into the Box2D definition.
 */
#include "engine/physics/distance_joint2d.h"

#include "engine/serialize.h"
#include "physics_world.h"

namespace engine {

void DistanceJoint2D::Reflect(Fields<DistanceJoint2D>& f) {
  ReflectJoint(f);
  f("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_);
  f("distance", &DistanceJoint2D::distance_);
  f("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_);
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) { SetAutoConfigure(autoConfigureDistance_, on); }

void DistanceJoint2D::SetDistance(float d) { SetLength(distance_, d, "distance"); }

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  Changed();
}

void DistanceJoint2D::Configure(const detail::JointFrame& frame) {
  // Overwrites the stored distance, even one given to SetDistance; after the flag is switched off,
  // the last measured length stays.
  if (autoConfigureDistance_) distance_ = Vec2::Distance(frame.worldAnchor, frame.worldConnectedAnchor);
}

detail::JointHandle DistanceJoint2D::Create(const detail::JointFrame& frame) {
  b2DistanceJointDef d;
  InitDistanceDef(d, frame, distance_);
  d.maxLength = d.length;
  d.minLength = maxDistanceOnly_ ? 0.0f : d.length;  // a rope goes slack, a rod does not
  d.stiffness = 0;
  d.damping = 0;
  return frame.world->CreateJoint(&d);
}

}  // namespace engine
