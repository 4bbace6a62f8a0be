#pragma once
// A 2D rigid body: the physics engine moves its object's transform. Colliders on the same
// object and on its children (down to the next rigid body) belong to it.
//
// The body exists from Awake to OnDestroy and takes part in the simulation while the
// component is enabled, its object is active and `simulated` is on; a disabled component
// counts as not simulated. Templates never have bodies. Angles are degrees, angular
// velocities degrees per second, as everywhere in the engine.
//
// Moving the transform teleports the body at the next physics step (or at the next query);
// after each step the body's pose is written back into the transform.
//
// Data fields: "bodyType" (Dynamic, Kinematic, Static), "simulated", "useAutoMass" (mass
// from the colliders' densities), "mass", "linearDrag", "angularDrag", "gravityScale",
// "constraints" (None, FreezePositionX, FreezePositionY, FreezePosition, FreezeRotation,
// FreezeAll, or the flags as a number), "collisionDetection" (Discrete, Continuous).
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/native_handle.h"
#include "engine/serialize_fwd.h"
#include "engine/transform.h"

namespace engine {

class Collider2D;
class Transform;
namespace detail {
class PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Flags: a frozen axis keeps its world coordinate; a frozen rotation keeps the angle.
enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Discrete checks overlaps once per step, as phone engines do by default; Continuous also
// sweeps the body's motion so a fast body cannot pass through thin ones. Only bodies that ask
// pay for the sweep.
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;
  const char* TypeName() const override { return "Rigidbody2D"; }

  // --- settings (data fields) ---
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  // The body's mass; with useAutoMass it comes from the colliders. A mass that is not a
  // positive finite number is refused with a warning.
  float mass() const;
  void SetMass(float mass);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool on);
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

  // --- pose and motion ---
  // World position and rotation of the body (its transform's, once synchronised).
  Vec2 position() const;
  void SetPosition(Vec2 p);  // a teleport
  float rotation() const;    // degrees, not wrapped: a body that turned twice reads 720
  void SetRotation(float degrees);
  // Reaches the target at the next physics step by moving there (contacts and joints keep
  // working, unlike a teleport). The last call before the step wins.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // Forces act over the next step; impulses change the velocity at once. Non-finite values
  // are refused with a warning.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Velocity of the body's material at a world point.
  Vec2 GetPointVelocity(Vec2 worldPoint) const;
  Vec2 worldCenterOfMass() const;

  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  // True while the body takes part in the simulation.
  bool IsSimulating() const;

  // Live colliders attached to this body.
  const std::vector<Collider2D*>& attachedColliders() const { return attached_; }

  // --- lifecycle ---
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Rigidbody2D>& f);

 private:
  friend class detail::PhysicsWorld;
  friend class Collider2D;
  bool CheckFinite(Vec2 v, const char* what) const;
  bool CheckFinite(float v, const char* what) const;
  bool CheckPosition(Vec2 p, const char* what) const;

  // data
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool useAutoMass_ = false;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;

  // run time (owned by the physics world)
  // What the write-back reads for every awake body comes first, together: the body, the
  // transform, the last write, the depth, the mirror and the child colliders.
  detail::PhysicsWorld* world_ = nullptr;
  detail::BodyHandle body_;
  Transform* transform_ = nullptr;
  // The body's pose at its last write-back and the transform's version right after it: while
  // both hold, writing again would give the transform what it has.
  bool written_ = false;
  Vec2 writtenPosition_{};
  float writtenAngle_ = 0;
  std::uint32_t writtenVersion_ = 0;
  int depth_ = 0;          // ancestors in the tree: parents are written back first
  bool mirrored_ = false;  // a mirrored object's body turns the other way
  bool live_ = false;      // enabled and active
  bool dying_ = false;
  bool warnedFar_ = false;  // "outside the world" said once
  int index_ = -1;          // slot in the world's body list
  // Those of attached_ on child objects. The others share this body's transform, so its own
  // change flag speaks for them, and the passes over every body need not visit them.
  std::vector<Collider2D*> childColliders_;
  std::vector<Collider2D*> attached_;
  detail::JointHandle freezeJoint_;  // holds frozen axes against the world
  // before the body exists
  Vec2 initialVelocity_{};
  float initialAngularVelocity_ = 0;
  // MovePosition / MoveRotation for the next step
  bool movePending_ = false, moveLinear_ = false, moveAngular_ = false;
  Vec2 moveTarget_{};
  float moveAngle_ = 0;
  float savedAngular_ = 0, requiredAngular_ = 0;
  Vec2 savedLinear_{}, requiredLinear_{};
  // continuous collision: the pose before the step, and the smallest half extent
  bool inContinuousList_ = false;
  float sweepAngle0_ = 0;
  Vec2 sweepCenter0_{};
  float minExtent_ = 0;
  TransformWatch watch_;  // on transform_ while the body is in the world
};

}  // namespace engine
