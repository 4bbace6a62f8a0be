#pragma once
// The base of 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or
// its parents; without one it is static. It takes part while enabled and its object is
// active, follows its object's transform (position, rotation, scale, mirror) and layer, and
// reports contacts to the behaviours of its object (and of its body's object).
//
// Data fields: "isTrigger", "offset" (in the object's local space), "density" (used when the
// body's useAutoMass is on), "friction", "bounciness".
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics/native_handle.h"
#include "engine/serialize_fwd.h"
#include "engine/transform.h"

namespace engine {

class Rigidbody2D;
namespace detail {
class PhysicsWorld;
}

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float density() const { return density_; }
  void SetDensity(float density);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider belongs to; null for a static collider or one not in the world.
  Rigidbody2D* attachedRigidbody() const { return attachedRb_; }
  // The world-space box around the collider; empty when it is not in the world.
  Rect bounds() const;
  // Whether a world point lies inside the collider (false when it is not in the world).
  bool OverlapPoint(Vec2 point) const;
  // True while the collider takes part in the simulation.
  bool isInWorld() const { return fixture_ != nullptr; }

  // The collider's outline in its object's local space, as a convex polygon (at most 8
  // points, counter-clockwise). Returns the number of points.
  virtual int LocalOutline(Vec2 (&points)[8]) const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The fields every collider type has; each type's Reflect starts with these.
  template <class T>
  static void ReflectCollider(Fields<T>& f) {
    f("isTrigger", &Collider2D::isTrigger_);
    f("offset", &Collider2D::offset_);
    f("density", &Collider2D::density_);
    f("friction", &Collider2D::friction_);
    f("bounciness", &Collider2D::bounciness_);
  }

 protected:
  Collider2D();
  // A change of shape (size, offset) that the physics world must follow.
  void ShapeChanged();
  bool CheckFinite(Vec2 v, const char* what) const;

 private:
  friend class detail::PhysicsWorld;
  friend class Rigidbody2D;
  // The behaviours that hear this collider's contacts: those of its object, then those of its
  // body's object. Looked up again when either object's component list changed (its version
  // moved) or the collider moved to another body.
  // The check is inline: Box2D asks it for every touching pair on every step.
  const std::vector<Component*>& Receivers() {
    if (receiversMade_ && receiverEpoch_ == GameObject::componentsEpoch() && receiverRb_ == attachedRb_)
      return receivers_;
    return LookUpReceivers();
  }
  const std::vector<Component*>& LookUpReceivers();
  bool HasReceivers() { return !Receivers().empty(); }
  // Component::StayHook bits: which stays any receiver listens to.
  unsigned StayListeners() {
    Receivers();
    return receiverStays_;
  }

  bool isTrigger_ = false;
  Vec2 offset_{};
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  // run time (owned by the physics world)
  detail::PhysicsWorld* world_ = nullptr;
  detail::FixtureHandle fixture_;
  detail::BodyHandle ownBody_;  // the static body of a collider without a rigid body
  Rigidbody2D* attachedRb_ = nullptr;
  // The check made on every contact, next to the body it compares: the epoch and body of the
  // last look that found receivers_ current, and which stays its receivers listen to.
  std::uint32_t receiverEpoch_ = 0;
  unsigned receiverStays_ = 0;
  const Rigidbody2D* receiverRb_ = nullptr;
  bool receiversMade_ = false;
  Transform* transform_ = nullptr;
  Transform::Affine rel_{};  // collider space to body space, as last built
  int index_ = -1;           // slot in the world's collider list
  std::uint32_t slot_ = 0, generation_ = 0;
  int layer_ = 0;
  std::uint64_t enableSerial_ = 0;    // later enables lie on top in point tests
  bool live_ = false;                 // enabled and active
  bool waitingForBody_ = false;       // its rigid body wakes later in the same object
  std::vector<Collider2D*> ignored_;  // pairs that never collide
  std::vector<Component*> receivers_;
  // What receivers_ was made from: the component list versions of the two objects.
  std::uint32_t receiverVersion_ = 0;
  std::uint32_t receiverVersionRb_ = 0;
  const GameObject* receiverRbObject_ = nullptr;
  TransformWatch watch_;  // on transform_ while the collider is in the world's list
};

}  // namespace engine
