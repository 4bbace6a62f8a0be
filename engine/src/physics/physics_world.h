#pragma once
// The physics world behind PhysicsSystem: the Box2D world, the bodies, colliders and joints
// of the components, the transform mirroring, the contact buffer and the queries. Only the
// physics library sees this header; components reach it through their world_ pointer.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/internal/transform_change_log.h"
#include "engine/math.h"
#include "engine/physics/physics2d.h"
#include "engine/transform.h"
#include "native.h"

namespace engine {

class Context;
class GameObject;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class Component;
struct Collision2D;

namespace detail {

// Box2D asserts on coordinates that overflow its boxes; positions beyond the world limit and
// speeds, forces and sizes beyond the value limit are refused like non-finite ones.
constexpr float kWorldLimit = 1.0e6f;
constexpr float kValueLimit = 1.0e9f;
inline bool InRange(float v, float limit = kValueLimit) { return std::isfinite(v) && std::fabs(v) <= limit; }
inline bool InRange(Vec2 v, float limit = kValueLimit) { return InRange(v.x, limit) && InRange(v.y, limit); }

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
// std::remainder(radians, a whole turn). An angle within half a turn is its own remainder
// (exactly: the nearest whole number of turns is 0, a tie goes to the even 0), and most are.
inline float RemainderTurn(float radians) {
  return std::fabs(radians) <= kPi ? radians : std::remainder(radians, 2.0f * kPi);
}
// An angle in radians moved by whole turns to lie within half a turn of `near`.
inline float NearestAngle(float radians, float near) { return near + RemainderTurn(radians - near); }

// Collects every fixture whose box overlaps the query's box.
class AabbQuery : public b2QueryCallback {
 public:
  explicit AabbQuery(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    out_.push_back(f);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

// Whether a joint between the two bodies keeps them from colliding.
inline bool JointedWithoutCollision(const b2Body* a, const b2Body* b) {
  for (const b2JointEdge* je = a->GetJointList(); je; je = je->next)
    if (je->other == b && !je->joint->GetCollideConnected()) return true;
  return false;
}

// A collider's slot and generation: a destroyed collider's handle resolves to null, so
// buffered contacts never reach freed memory.
struct ColliderHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 is never issued
};

enum class ContactKind : std::uint8_t {
  CollisionEnter,
  CollisionStay,
  CollisionExit,
  TriggerEnter,
  TriggerStay,
  TriggerExit
};

// One contact event, captured inside Box2D's callbacks with everything the handlers will see,
// and delivered after the step.
struct ContactEvent {
  ContactKind kind = ContactKind::CollisionEnter;
  std::uint8_t pointCount = 0;
  ColliderHandle a, b;
  Vec2 velocityA, velocityB;  // the bodies' velocities before the solver
  Vec2 normal;                // from a towards b
  Vec2 points[2];
  Vec2 pointVelocity[2];  // b's velocity at the point minus a's
  float separations[2] = {0, 0};
};

struct SensorContact {
  b2Contact* contact = nullptr;
  ColliderHandle a, b;
  std::uint64_t beganStep = 0;
};

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit PhysicsWorld(Context& ctx);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Context& context() { return ctx_; }
  b2World& box2d() { return world_; }
  const b2World& box2d() const { return world_; }

  // --- bodies (physics_world.cpp) ---
  void CreateBody(Rigidbody2D& rb);
  void SetBodyLive(Rigidbody2D& rb, bool live);
  void UpdateBodyEnabled(Rigidbody2D& rb);
  void DestroyBody(Rigidbody2D& rb);
  void ApplyBodySettings(Rigidbody2D& rb);
  void ApplyMass(Rigidbody2D& rb);
  // Brings one body (and its colliders) up to date with its transform now.
  void SyncBody(Rigidbody2D& rb);
  void RequestMove(Rigidbody2D& rb);

  // --- colliders (collider_world.cpp) ---
  void RegisterCollider(Collider2D& c);
  void AttachCollider(Collider2D& c);
  void DetachCollider(Collider2D& c);
  void ReleaseCollider(Collider2D& c);
  void RebuildCollider(Collider2D& c);  // detach and attach again (trigger changes)
  void ReshapeCollider(Collider2D& c);  // size and offset
  void ApplyMaterial(Collider2D& c);    // density, friction, bounciness
  Collider2D* Resolve(ColliderHandle h) const {
    return h.slot < slots_.size() && generations_[h.slot] == h.generation ? slots_[h.slot] : nullptr;
  }
  static ColliderHandle HandleOf(const Collider2D& c);
  // False when either collider is not in this world (a template's, or not awake yet).
  bool SetIgnore(Collider2D& a, Collider2D& b, bool ignore);
  bool Ignores(const Collider2D& a, const Collider2D& b) const;
  void OnLayerChanged(GameObject& obj);

  // --- joints (joint_world.cpp) ---
  void BuildJoint(Joint2D& j);
  void DestroyJoint(Joint2D& j);

  // --- the step ---
  void Step(float dt);
  void SyncTransforms();

  // --- layers (layers.cpp) ---
  bool LoadLayers(const std::string& path);
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return (layerMasks_[a] >> b & 1u) != 0; }
  int NameToLayer(std::string_view name) const;
  const std::string& LayerName(int layer) const { return layerNames_[layer]; }

  // --- queries (queries.cpp) ---
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
  void RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>& out);
  void OverlapPointAll(Vec2 point, int layerMask, std::vector<RaycastHit2D>& out);
  RaycastHit2D ColliderCast(const Collider2D& c, Vec2 translation);  // collider_cast.cpp

  bool queriesHitTriggers = true;
  int velocityIterations = 8;
  int positionIterations = 3;
  std::function<int(const GameObject&)> sortingOrder;

  int awakeBodyCount() const;

 private:
  // b2ContactFilter
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  // b2ContactListener
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  // b2DestructionListener
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  // Box2D keeps user data as an integer.
  static Collider2D* ColliderOf(const b2Fixture* f) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

  // physics_world.cpp
  void PushPose(Rigidbody2D& rb, bool force);
  void RebuildFreezeJoint(Rigidbody2D& rb);
  void SortBodies();
  void PrepareMoves(float dt);
  void FinishMoves();
  struct ParentCache {
    const Transform* parent = nullptr;
    int depth = -1;
    Transform::Affine toLocal;
    float angle = 0;
  };
  void WriteBack();
  void WriteBody(Rigidbody2D& rb, ParentCache& cache);
  void Adopt(Rigidbody2D& rb);
  void ClearBodyFlag(Rigidbody2D& rb);

  // collider_world.cpp
  Rigidbody2D* FindRigidbody(const Collider2D& c) const;
  Transform::Affine RelativeFrame(const Collider2D& c) const;
  void MakeShape(const Collider2D& c, const Transform::Affine& rel, b2PolygonShape& shape) const;
  void CheckReshape(Collider2D& c);
  void PushStaticPose(Collider2D& c);
  void UpdateMinExtent(Rigidbody2D& rb);
  bool AcceptPair(const Collider2D& a, const Collider2D& b) const;

  // joint_world.cpp
  void RetryPendingJoints();
  void Unpend(Joint2D& j);

  // contacts.cpp
  void Capture(b2Contact* contact, ContactKind kind, Collider2D* a, Collider2D* b);
  void CollectTriggerStays();
  void Dispatch();
  void Deliver(Collider2D& self, Collider2D* other, const ContactEvent& ev, bool sideA);
  bool Wants(Collider2D* a, Collider2D* b);
  bool WantsStay(Collider2D* a, Collider2D* b, unsigned hook);

  // continuous.cpp
  void PrepareContinuous();
  void SolveContinuous();

  // queries.cpp
  void SortTopmost(std::vector<RaycastHit2D>& hits, std::size_t from, std::size_t to) const;
  bool QueryAccepts(const Collider2D& c, int layerMask) const;

  Context& ctx_;
  b2World world_;
  b2Body* ground_ = nullptr;  // the world's anchor for joints without a connected body

  std::vector<Rigidbody2D*> bodies_;  // parents before children; may hold nulls
  bool orderDirty_ = false;
  std::vector<Collider2D*> colliders_;  // colliders in the world
  // The transforms of bodies_ and colliders_ are watched: a sync visits the changed ones.
  enum WatchKind : int { kBodyWatch = 0, kColliderWatch = 1 };
  TransformChangeLog changes_;
  std::vector<Rigidbody2D*> syncBodies_;
  std::vector<Collider2D*> syncColliders_;
  std::vector<Collider2D*> slots_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> freeSlots_;
  std::uint64_t enableCounter_ = 0;
  std::vector<Joint2D*> pendingJoints_;
  std::vector<Joint2D*> retryScratch_;
  std::vector<Rigidbody2D*> moves_;
  std::vector<Rigidbody2D*> continuous_;
  std::vector<b2Fixture*> fixtureScratch_;
  std::vector<Component*> deliverScratch_;

  std::vector<ContactEvent> events_;
  std::vector<SensorContact> sensors_;
  b2Contact* lastBegun_ = nullptr;  // the contact whose BeginContact came just before PreSolve
  std::uint64_t stepIndex_ = 0;
  bool dispatching_ = false;

  std::uint32_t layerMasks_[32];
  std::string layerNames_[32];

  std::vector<RaycastHit2D> queryScratch_;
};

}  // namespace detail
}  // namespace engine
