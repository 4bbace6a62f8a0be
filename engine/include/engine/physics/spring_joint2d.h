#pragma once
// A spring between the two anchors: it pulls and pushes towards `distance`, oscillating at
// `frequency` (hertz) and losing energy by `dampingRatio` (0 none, 1 critical). A frequency of
// 0 makes it rigid. With autoConfigureDistance, the distance is taken between the anchors each
// time the joint attaches or a setting changes; turning it off keeps the last one taken.
// Data fields: those of Joint2D, "autoConfigureDistance", "distance", "dampingRatio",
// "frequency".
#include "engine/physics/joint2d.h"

namespace engine {

class SpringJoint2D : public Joint2D {
 public:
  SpringJoint2D() = default;
  const char* TypeName() const override { return "SpringJoint2D"; }

  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool on);
  float distance() const { return distance_; }
  void SetDistance(float d);  // negative or non-finite values are refused
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float r);
  float frequency() const { return frequency_; }
  void SetFrequency(float hz);

  static void Reflect(Fields<SpringJoint2D>& f);

 protected:
  void Configure(const detail::JointFrame& frame) override;
  detail::JointHandle Create(const detail::JointFrame& frame) override;

 private:
  bool autoConfigureDistance_ = true;
  float distance_ = 0.005f;
  float dampingRatio_ = 0;
  float frequency_ = 1;
};

}  // namespace engine
