#pragma once
// Keeps the two anchors `distance` apart; with maxDistanceOnly it is a rope: slack when the
// bodies come closer, taut at the distance. With autoConfigureDistance, the distance is taken
// between the anchors each time the joint attaches or a setting changes; turning it off keeps
// the last one taken. Data fields: those of Joint2D, "autoConfigureDistance", "distance",
// "maxDistanceOnly".
#include "engine/physics/joint2d.h"

namespace engine {

class DistanceJoint2D : public Joint2D {
 public:
  DistanceJoint2D() = default;
  const char* TypeName() const override { return "DistanceJoint2D"; }

  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool on);
  float distance() const { return distance_; }
  void SetDistance(float d);  // negative or non-finite values are refused
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);

  static void Reflect(Fields<DistanceJoint2D>& f);

 protected:
  void Configure(const detail::JointFrame& frame) override;
  detail::JointHandle Create(const detail::JointFrame& frame) override;

 private:
  bool autoConfigureDistance_ = true;
  float distance_ = 1;
  bool maxDistanceOnly_ = false;
};

}  // namespace engine
