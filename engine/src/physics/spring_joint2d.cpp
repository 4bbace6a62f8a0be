#include "engine/physics/spring_joint2d.h"

#include "engine/serialize.h"
#include "physics_world.h"

namespace engine {
namespace {
// Farther than any two points of the world (queries and bodies keep well inside 1e5).
constexpr float kOutOfReach = 1.0e5f;
}  // namespace

void SpringJoint2D::Reflect(Fields<SpringJoint2D>& f) {
  ReflectJoint(f);
  f("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_);
  f("distance", &SpringJoint2D::distance_);
  f("dampingRatio", &SpringJoint2D::dampingRatio_);
  f("frequency", &SpringJoint2D::frequency_);
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) { SetAutoConfigure(autoConfigureDistance_, on); }

void SpringJoint2D::SetDistance(float d) { SetLength(distance_, d, "distance"); }

void SpringJoint2D::SetDampingRatio(float r) {
  if (!CheckFinite(r, "damping ratio")) return;
  dampingRatio_ = std::max(r, 0.0f);
  Changed();
}

void SpringJoint2D::SetFrequency(float hz) {
  if (!CheckFinite(hz, "frequency")) return;
  frequency_ = std::max(hz, 0.0f);
  Changed();
}

void SpringJoint2D::Configure(const detail::JointFrame& frame) {
  if (autoConfigureDistance_) distance_ = Vec2::Distance(frame.worldAnchor, frame.worldConnectedAnchor);
}

detail::JointHandle SpringJoint2D::Create(const detail::JointFrame& frame) {
  b2DistanceJointDef d;
  InitDistanceDef(d, frame, distance_);
  if (frequency_ > 0) {
    // A spring both ways around its length; Box2D's limits stay out of reach. Not b2_maxFloat:
    // the limit's bias is that length over the step, infinite, and between two ends that
    // nothing moves (no mass on either side) the solver multiplies it by zero into NaN.
    d.minLength = 0;
    d.maxLength = kOutOfReach;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, frame.own, frame.connected);
  } else {
    d.minLength = d.maxLength = d.length;  // no frequency: rigid
  }
  return frame.world->CreateJoint(&d);
}

}  // namespace engine
