#pragma once
// A hinge: the two anchors are held together and the bodies turn freely about them, within
// `limits` when `useLimits` is on. The joint angle is the own body's rotation minus the
// connected body's, measured from where they stood when the joint attached.
// Data fields: those of Joint2D, "useLimits", "limits" ({"min": degrees, "max": degrees}).
#include "engine/physics/joint2d.h"

namespace engine {

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 359;
  static void Reflect(Fields<JointAngleLimits2D>& f);
};

class HingeJoint2D : public Joint2D {
 public:
  HingeJoint2D() = default;
  const char* TypeName() const override { return "HingeJoint2D"; }

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  // Non-finite limits are refused; a minimum above the maximum is swapped, with a warning.
  void SetLimits(JointAngleLimits2D limits);

  // Degrees; 0 when the joint is not attached.
  float jointAngle() const;

  static void Reflect(Fields<HingeJoint2D>& f);

 protected:
  detail::JointHandle Create(const detail::JointFrame& frame) override;

 private:
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace engine
