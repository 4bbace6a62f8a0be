#pragma once
// The base of 2D joints. A joint ties the Rigidbody2D on its own object to `connectedBody`,
// or to a fixed point of the world when that is none. It holds while the component is enabled
// and its object is active; disabling it frees the bodies, and enabling it again attaches it
// anew at the bodies' current pose (with autoConfigureConnectedAnchor, the connected anchor
// is taken where the own anchor is at that moment).
//
// A joint whose connected body is destroyed goes away with it and stays detached until it is
// given a connected body again. Changing any setting rebuilds the joint at once.
//
// Anchors are points in the local space of the object that carries the body (scale and mirror
// apply); `connectedAnchor` is in the connected body's space, or in the world when there is
// none. Data fields: "connectedBody" (an object path, or null for the world),
// "enableCollision" (the two bodies still collide), "anchor", "connectedAnchor",
// "autoConfigureConnectedAnchor".
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/native_handle.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {

namespace detail {
class PhysicsWorld;
// Everything a joint type needs to make its joint in the simulation (the physics library's own).
struct JointFrame;
}  // namespace detail

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  // Null ties the joint to the world.
  void SetConnectedBody(Rigidbody2D* body);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);

  // The body on the joint's own object.
  Rigidbody2D* attachedRigidbody() const;
  // True while the joint holds in the simulation.
  bool isAttached() const { return joint_ != nullptr; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The fields every joint type has; each type's Reflect starts with these.
  template <class T>
  static void ReflectJoint(Fields<T>& f) {
    f("connectedBody", &Joint2D::connectedBody_);
    f("enableCollision", &Joint2D::enableCollision_);
    f("anchor", &Joint2D::anchor_);
    f("connectedAnchor", &Joint2D::connectedAnchor_);
    f("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor_);
  }

 protected:
  Joint2D();
  // Called just before the joint is made, with its anchors resolved: auto-configured
  // lengths are taken here.
  virtual void Configure(const detail::JointFrame& /*frame*/) {}
  virtual detail::JointHandle Create(const detail::JointFrame& frame) = 0;
  // Applies a changed setting: rebuilds the joint when it is in the world.
  void Changed();
  bool CheckFinite(Vec2 v, const char* what) const;
  bool CheckFinite(float v, const char* what) const;
  // Turning an auto-configured setting off keeps the value it took last; nothing moves.
  void SetAutoConfigure(bool& flag, bool on);
  // For the joints that hold their anchors a length apart (distance, spring): a negative or
  // non-finite value is refused with a warning and `length` keeps what it had.
  void SetLength(float& length, float value, const char* what);
  detail::JointHandle joint() const { return joint_; }

 private:
  friend class detail::PhysicsWorld;
  Ref<Rigidbody2D> connectedBody_;
  bool enableCollision_ = false;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigureConnectedAnchor_ = true;

  detail::PhysicsWorld* world_ = nullptr;
  detail::JointHandle joint_;
  bool connectedSet_ = false;  // a connected body was given: its loss detaches the joint
  bool live_ = false;          // enabled and active
  bool pending_ = false;       // waiting for a body that has not woken yet
  bool warnedNoBody_ = false;  // "needs a Rigidbody2D" said once
};

}  // namespace engine
