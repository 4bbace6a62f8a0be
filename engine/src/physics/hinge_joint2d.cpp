/*
 * Pins two bodies together at a point and can limit the angle between them. Angles are in degrees
 * here and in radians in Box2D. A limit change is applied to the live Box2D joint where there is
 * one, and otherwise goes through Changed.
 */
#include "engine/physics/hinge_joint2d.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "physics_world.h"

namespace engine {

void JointAngleLimits2D::Reflect(Fields<JointAngleLimits2D>& f) {
  f("min", &JointAngleLimits2D::min);
  f("max", &JointAngleLimits2D::max);
}

void HingeJoint2D::Reflect(Fields<HingeJoint2D>& f) {
  ReflectJoint(f);
  f("useLimits", &HingeJoint2D::useLimits_);
  f("limits", &HingeJoint2D::limits_);
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  // Edited in place because a rebuild would take a new reference angle, making the current pose
  // the new zero.
  if (auto* j = static_cast<b2RevoluteJoint*>(joint().get()))
    j->EnableLimit(on);
  else
    Changed();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  if (!CheckFinite(limits.min, "angle limit") || !CheckFinite(limits.max, "angle limit")) return;
  if (limits.min > limits.max) {
    Log::Warning("HingeJoint2D of '" + gameObject().name() + "': the lower angle limit was above the upper; swapped");
    std::swap(limits.min, limits.max);
  }
  limits_ = limits;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint().get()))
    j->SetLimits(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
  else
    Changed();
}

float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint().get());
  return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

detail::JointHandle HingeJoint2D::Create(const detail::JointFrame& frame) {
  b2RevoluteJointDef d;
  d.bodyA = frame.connected;
  d.bodyB = frame.own;
  d.localAnchorA = frame.connected->GetLocalPoint(detail::ToB2(frame.worldConnectedAnchor));
  d.localAnchorB = frame.own->GetLocalPoint(detail::ToB2(frame.worldAnchor));
  // Makes the pose at creation angle zero: with own at 30 degrees and connected at 10, the
  // reference is 20, so turning own to 50 reads as 20.
  d.referenceAngle = frame.own->GetAngle() - frame.connected->GetAngle();
  float lo = limits_.min, hi = limits_.max;
  if (lo > hi) std::swap(lo, hi);  // data can say anything
  d.enableLimit = useLimits_;
  // Set even while limits are off, so a later EnableLimit finds the right range.
  d.lowerAngle = lo * kDeg2Rad;
  d.upperAngle = hi * kDeg2Rad;
  d.collideConnected = frame.collideConnected;
  return frame.world->CreateJoint(&d);
}

}  // namespace engine
