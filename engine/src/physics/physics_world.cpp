// The world's bodies and the step: transforms pushed in before it, poses written back after.
#include "physics_world.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::detail {
namespace {

// Teleports smaller than these are round-off of our own write-back, not moves by the game.
constexpr float kPositionTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-4f;  // radians

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// The body angle that matches a transform: a mirrored object turns the other way.
float BodyAngle(const Transform& t, bool mirrored) {
  float deg = t.rotation();
  return (mirrored ? -deg : deg) * kDeg2Rad;
}

// Into [-180, 180]: transforms keep small angles, so their float precision does not wear away
// on a body that has spun many turns. Most angles are in range already.
float Wrap180(float deg) { return deg >= -180.0f && deg <= 180.0f ? deg : std::remainder(deg, 360.0f); }

}  // namespace

PhysicsWorld::PhysicsWorld(Context& ctx) : ctx_(ctx), world_(b2Vec2(0.0f, -9.81f)) {
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  world_.SetDestructionListener(this);
  // Continuous collision is per body (continuous.cpp): Box2D's world-wide mode would sweep
  // every dynamic body against every static one.
  world_.SetContinuousPhysics(false);
  b2BodyDef def;
  ground_ = world_.CreateBody(&def);
  for (auto& m : layerMasks_) m = 0xFFFFFFFFu;
  slots_.push_back(nullptr);  // slot 0 is never issued
  generations_.push_back(0);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (they should not) must not touch freed Box2D memory.
  for (Rigidbody2D* rb : bodies_)
    if (rb) changes_.Unwatch(*rb->transform_, rb->watch_);
  for (Collider2D* c : colliders_) changes_.Unwatch(*c->transform_, c->watch_);
  for (Rigidbody2D* rb : bodies_)
    if (rb) {
      rb->body_ = nullptr;
      rb->freezeJoint_ = nullptr;
      rb->world_ = nullptr;
    }
  for (Collider2D* c : slots_)
    if (c) {
      c->fixture_ = nullptr;
      c->ownBody_ = nullptr;
      c->world_ = nullptr;
    }
  for (b2Joint* j = world_.GetJointList(); j; j = j->GetNext())
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as an integer
    if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) {
      jc->joint_ = nullptr;
      jc->world_ = nullptr;
    }
  for (Joint2D* j : pendingJoints_) j->world_ = nullptr;
}

// ---------- bodies ----------

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  rb.world_ = this;
  rb.transform_ = &rb.transform();
  Transform& t = *rb.transform_;
  Vec3 p = t.position();
  if (!InRange(Vec2(p), kWorldLimit)) {
    rb.warnedFar_ = true;
    Log::Warning("Physics: '" + rb.gameObject().name() +
                 "' lies outside the physics world; its body starts at the origin");
    p = Vec3();
  }
  rb.mirrored_ = t.mirrored();
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position.Set(p.x, p.y);
  def.angle = BodyAngle(t, rb.mirrored_);
  def.linearVelocity = ToB2(rb.initialVelocity_);
  def.angularVelocity = rb.initialAngularVelocity_ * kDeg2Rad;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation();
  def.enabled = false;  // OnEnable switches it on
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_.CreateBody(&def);
  rb.depth_ = Depth(t);
  rb.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  rb.watch_.owner = &rb;
  rb.watch_.kind = kBodyWatch;
  changes_.Watch(t, rb.watch_);
  orderDirty_ = true;
  if (rb.collisionDetection_ == CollisionDetectionMode2D::Continuous && !rb.inContinuousList_) {
    rb.inContinuousList_ = true;
    continuous_.push_back(&rb);
  }
  ApplyMass(rb);
  Adopt(rb);
  RetryPendingJoints();
}

// Colliders below a new body that belong to it now: the waiting ones of its own object and
// those that were static or attached to a body further up.
void PhysicsWorld::Adopt(Rigidbody2D& rb) {
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(false)) {
    if (!c->live_ || c->attachedRb_ == &rb || FindRigidbody(*c) != &rb) continue;
    DetachCollider(*c);
    AttachCollider(*c);
  }
}

void PhysicsWorld::SetBodyLive(Rigidbody2D& rb, bool live) {
  rb.live_ = live;
  UpdateBodyEnabled(rb);
}

void PhysicsWorld::UpdateBodyEnabled(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  bool want = rb.live_ && rb.simulated_ && !rb.dying_;
  if (want == b->IsEnabled()) return;
  if (want) {
    // The transform may have moved any number of times while the body was out.
    PushPose(rb, true);
    ClearBodyFlag(rb);
    b->SetEnabled(true);
    b->SetAwake(true);
    RebuildFreezeJoint(rb);
  } else {
    b->SetEnabled(false);
  }
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.dying_ = true;
  // Colliders that outlive their body (the component alone is destroyed) move to the next
  // body up, or become static.
  std::vector<Collider2D*> survivors = rb.attached_;
  for (Collider2D* c : survivors) DetachCollider(*c);
  if (rb.freezeJoint_) {
    world_.DestroyJoint(rb.freezeJoint_);
    rb.freezeJoint_ = nullptr;
  }
  moves_.erase(std::remove(moves_.begin(), moves_.end(), &rb), moves_.end());
  continuous_.erase(std::remove(continuous_.begin(), continuous_.end(), &rb), continuous_.end());
  rb.inContinuousList_ = false;
  rb.movePending_ = false;
  if (rb.index_ >= 0) {
    bodies_[static_cast<std::size_t>(rb.index_)] = nullptr;
    changes_.Unwatch(*rb.transform_, rb.watch_);
  }
  rb.index_ = -1;
  orderDirty_ = true;
  world_.DestroyBody(rb.body_);  // its joints say goodbye
  rb.body_ = nullptr;
  for (Collider2D* c : survivors)
    if (c->live_ && c->IsAlive()) AttachCollider(*c);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  b2BodyType type = ToB2(rb.bodyType_);
  if (b->GetType() != type) b->SetType(type);
  b->SetLinearDamping(rb.linearDrag_);
  b->SetAngularDamping(rb.angularDrag_);
  b->SetGravityScale(rb.gravityScale_);
  if (b->IsFixedRotation() != rb.freezeRotation()) b->SetFixedRotation(rb.freezeRotation());
  ApplyMass(rb);
  RebuildFreezeJoint(rb);
  bool continuous = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
  if (continuous && !rb.inContinuousList_) {
    rb.inContinuousList_ = true;
    continuous_.push_back(&rb);
  } else if (!continuous && rb.inContinuousList_) {
    rb.inContinuousList_ = false;
    continuous_.erase(std::remove(continuous_.begin(), continuous_.end(), &rb), continuous_.end());
  }
  if (type != b2_staticBody) b->SetAwake(true);
}

// Box2D spreads mass by the fixtures' densities; a set mass keeps that spread (centre and
// inertia) and scales it to the wanted total.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (rb.useAutoMass_) return;
  b2MassData md;
  b->GetMassData(&md);
  bool hasShapeMass = false;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) hasShapeMass = hasShapeMass || f->GetDensity() > 0;
  if (hasShapeMass && md.mass > 0) {
    float s = rb.mass_ / md.mass;
    md.mass = rb.mass_;
    md.I *= s;
  } else {
    md.mass = rb.mass_;
    md.center.SetZero();
    md.I = rb.mass_ / 6.0f;  // as a unit box
  }
  b->SetMassData(&md);
}

// Frozen axes are held by a joint to the world: the solver then treats them like any other
// constraint, so contacts and joints on the free axes behave.
void PhysicsWorld::RebuildFreezeJoint(Rigidbody2D& rb) {
  if (rb.freezeJoint_) {
    world_.DestroyJoint(rb.freezeJoint_);
    rb.freezeJoint_ = nullptr;
  }
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  bool fx = HasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionX);
  bool fy = HasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionY);
  if (!fx && !fy) return;
  if (fx && fy) {
    b2RevoluteJointDef d;
    d.bodyA = ground_;
    d.bodyB = b;
    d.localAnchorA = b->GetPosition();
    d.localAnchorB.SetZero();
    d.collideConnected = true;
    rb.freezeJoint_ = world_.CreateJoint(&d);
  } else {
    b2WheelJointDef d;
    d.bodyA = ground_;
    d.bodyB = b;
    d.localAnchorA = b->GetPosition();
    d.localAnchorB.SetZero();
    d.localAxisA = fx ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f);
    d.stiffness = 0;
    d.damping = 0;
    d.collideConnected = true;
    rb.freezeJoint_ = world_.CreateJoint(&d);
  }
}

void PhysicsWorld::PushPose(Rigidbody2D& rb, bool force) {
  b2Body* b = rb.body_;
  Transform& t = *rb.transform_;
  Vec3 p = t.position();
  if (!InRange(Vec2(p), kWorldLimit)) {
    if (!rb.warnedFar_) {
      rb.warnedFar_ = true;
      Log::Warning("Physics: '" + rb.gameObject().name() +
                   "' was moved outside the physics world (1e6 from the origin); its body stays where it was");
    }
    return;
  }
  rb.mirrored_ = t.mirrored();
  int depth = Depth(t);
  if (depth != rb.depth_) {
    rb.depth_ = depth;
    orderDirty_ = true;
  }
  float angle = NearestAngle(BodyAngle(t, rb.mirrored_), b->GetAngle());
  const b2Vec2& cur = b->GetPosition();
  bool moved = std::fabs(p.x - cur.x) > kPositionTolerance || std::fabs(p.y - cur.y) > kPositionTolerance ||
               std::fabs(angle - b->GetAngle()) > kAngleTolerance;
  if (!force && !moved) return;
  b->SetTransform(b2Vec2(p.x, p.y), angle);
  if (b->GetType() != b2_staticBody && b->IsEnabled()) b->SetAwake(true);
  if (rb.freezeJoint_) RebuildFreezeJoint(rb);
}

void PhysicsWorld::ClearBodyFlag(Rigidbody2D& rb) {
  rb.transform_->ClearChanged();
  for (Collider2D* c : rb.childColliders_) c->transform_->ClearChanged();
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  // A flagged transform of the world's is always in the log: with the log empty, nothing of
  // this body's moved, and its transforms need not be read.
  if (!rb.body_ || changes_.empty()) return;
  bool any = rb.transform_->hasChanged();
  for (Collider2D* c : rb.childColliders_) any = any || c->transform_->hasChanged();
  if (!any) return;
  if (rb.transform_->hasChanged()) PushPose(rb, false);
  for (Collider2D* c : rb.attached_)
    if (c->transform_->hasChanged()) CheckReshape(*c);
  ClearBodyFlag(rb);
}

// Everything the game moved since the last sync: bodies are teleported, colliders whose place
// on their body changed (a child moved, a scale tween) are reshaped in place. Only the logged
// transforms are visited, in the order of the body and collider lists (the order of the
// teleports is the order of Box2D's proxy moves, and so of the contacts it makes).
// Two passes that only read the flags of what did not move: a body's own colliders are seen
// to with it, and what is still flagged afterwards is a collider on a child or a static one.
void PhysicsWorld::SyncTransforms() {
  if (changes_.empty()) return;
  syncBodies_.clear();
  syncColliders_.clear();
  for (Transform* t : changes_.entries()) {
    if (!t->hasChanged() || !changes_.Watches(*t)) continue;
    for (const TransformWatch* w = TransformChangeLog::WatchesOf(*t); w; w = w->next) {
      if (w->kind == kBodyWatch)
        syncBodies_.push_back(static_cast<Rigidbody2D*>(w->owner));
      else
        syncColliders_.push_back(static_cast<Collider2D*>(w->owner));
    }
  }
  changes_.Clear();
  auto byIndex = [](const auto* x, const auto* y) { return x->index_ < y->index_; };
  std::sort(syncBodies_.begin(), syncBodies_.end(), byIndex);
  std::sort(syncColliders_.begin(), syncColliders_.end(), byIndex);
  for (Rigidbody2D* rb : syncBodies_) {
    if (!rb->transform_->hasChanged()) continue;
    if (rb->body_->IsEnabled()) PushPose(*rb, false);
    for (Collider2D* c : rb->attached_)
      if (c->transform_ == rb->transform_) CheckReshape(*c);
    rb->transform_->ClearChanged();
  }
  for (Collider2D* c : syncColliders_) {
    if (!c->transform_->hasChanged()) continue;
    if (c->ownBody_) PushStaticPose(*c);
    CheckReshape(*c);
    c->transform_->ClearChanged();
  }
}

void PhysicsWorld::RequestMove(Rigidbody2D& rb) {
  if (rb.movePending_) return;
  rb.movePending_ = true;
  moves_.push_back(&rb);
}

// A move is a velocity for one step: the body gets there through the solver, so contacts
// and joints act on the way. A dynamic body's velocity is set so that gravity and drag, which
// Box2D applies before moving it, leave exactly the velocity that reaches the target. The
// velocity it had is given back afterwards. Box2D caps a step at 2 units and a quarter turn.
void PhysicsWorld::PrepareMoves(float dt) {
  for (Rigidbody2D* rb : moves_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) {
      rb->moveLinear_ = rb->moveAngular_ = false;
      continue;
    }
    bool dynamic = b->GetType() == b2_dynamicBody;
    if (rb->moveLinear_) {
      rb->savedLinear_ = FromB2(b->GetLinearVelocity());
      rb->requiredLinear_ = (rb->moveTarget_ - FromB2(b->GetPosition())) / dt;
      Vec2 v = rb->requiredLinear_;
      if (dynamic) v = v * (1 + dt * b->GetLinearDamping()) - FromB2(world_.GetGravity()) * (dt * b->GetGravityScale());
      b->SetLinearVelocity(ToB2(v));
    }
    if (rb->moveAngular_) {
      float target = (rb->mirrored_ ? -rb->moveAngle_ : rb->moveAngle_) * kDeg2Rad;
      float delta = RemainderTurn(target - b->GetAngle());
      rb->savedAngular_ = b->GetAngularVelocity();
      rb->requiredAngular_ = delta / dt;
      float w = rb->requiredAngular_;
      if (dynamic) w *= 1 + dt * b->GetAngularDamping();
      b->SetAngularVelocity(w);
    }
    b->SetAwake(true);
  }
}

namespace {
// Of a change `along` a move of speed `speed` (both measured in the move's direction), what is
// left once the part that only held the move back (down to a standstill) is taken out.
float WithoutHoldBack(float along, float speed) { return along < 0 ? std::min(0.0f, along + speed) : along; }
}  // namespace

void PhysicsWorld::FinishMoves() {
  for (Rigidbody2D* rb : moves_) {
    b2Body* b = rb->body_;
    if (b) {
      // What the solver added (contacts, joints) stays; the move's own velocity goes, and so
      // does the solver's answer to the move itself: a body held back from its target (a
      // contact, a joint) would otherwise store the held-back speed step after step and let
      // it all go once the moves stop. Nothing acts on a kinematic body: it gets back exactly
      // what it had.
      bool dynamic = b->GetType() == b2_dynamicBody;
      if (rb->moveLinear_) {
        Vec2 added = dynamic ? FromB2(b->GetLinearVelocity()) - rb->requiredLinear_ : Vec2();
        const float speed = rb->requiredLinear_.Magnitude();
        if (speed > 0) {
          const Vec2 dir = rb->requiredLinear_ / speed;
          const float along = added.x * dir.x + added.y * dir.y;
          added = added - dir * (along - WithoutHoldBack(along, speed));
        }
        b->SetLinearVelocity(ToB2(rb->savedLinear_ + added));
      }
      if (rb->moveAngular_) {
        float added = dynamic ? b->GetAngularVelocity() - rb->requiredAngular_ : 0.0f;
        const float sign = rb->requiredAngular_ < 0 ? -1.0f : 1.0f;
        added = sign * WithoutHoldBack(sign * added, std::fabs(rb->requiredAngular_));
        b->SetAngularVelocity(rb->savedAngular_ + added);
      }
    }
    rb->movePending_ = rb->moveLinear_ = rb->moveAngular_ = false;
  }
  moves_.clear();
}

// Parents before children, so a child body's pose is set after its parent moved it. Bodies
// are added and re-parented rarely; an insertion sort of a nearly sorted list allocates
// nothing.
void PhysicsWorld::SortBodies() {
  orderDirty_ = false;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
  for (std::size_t i = 1; i < bodies_.size(); ++i) {
    Rigidbody2D* x = bodies_[i];
    std::size_t j = i;
    while (j > 0 && bodies_[j - 1]->depth_ > x->depth_) {
      bodies_[j] = bodies_[j - 1];
      --j;
    }
    bodies_[j] = x;
  }
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index_ = static_cast<int>(i);
}

void PhysicsWorld::WriteBody(Rigidbody2D& rb, ParentCache& cache) {
  b2Body* b = rb.body_;
  const b2Vec2& p = b->GetPosition();
  float a = b->GetAngle();
  Transform& t = *rb.transform_;
  if (!InRange(FromB2(p), kWorldLimit) || !std::isfinite(a) || !InRange(FromB2(b->GetLinearVelocity())) ||
      !InRange(b->GetAngularVelocity())) {
    Log::Error("Physics: the body of '" + rb.gameObject().name() +
               "' left the finite range; it was put back at its transform, at rest");
    Vec3 tp = t.position();
    b->SetTransform(InRange(Vec2(tp), kWorldLimit) ? b2Vec2(tp.x, tp.y) : b2Vec2_zero, BodyAngle(t, rb.mirrored_));
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
    return;
  }
  // A body that did not move since its last write (resting, or held still by joints and
  // contacts) leaves its transform, and the transforms below it, alone.
  if (rb.written_ && rb.writtenVersion_ == t.version() && rb.writtenPosition_.x == p.x &&
      rb.writtenPosition_.y == p.y && rb.writtenAngle_ == a)
    return;
  float deg = Wrap180((rb.mirrored_ ? -a : a) * kRad2Deg);
  float z = t.localPosition().z;
  if (Transform* parent = t.parent()) {
    // Siblings share their parent's frame (a figure's parts under its root): it is worked out
    // once per pass. Bodies of the same depth are never each other's ancestors, so the frame
    // holds until the depth changes.
    if (cache.parent != parent || cache.depth != rb.depth_) {
      cache.parent = parent;
      cache.depth = rb.depth_;
      cache.toLocal = parent->WorldToLocal();
      cache.angle = parent->rotation();
    }
    Vec3 l = cache.toLocal.Apply(Vec3(p.x, p.y, 0));
    // As Transform::SetRotation composes a world angle under a parent.
    TransformChangeLog::WriteUnlogged(t, Vec3(l.x, l.y, z), t.localMirrored() ? deg + cache.angle : deg - cache.angle);
  } else {
    TransformChangeLog::WriteUnlogged(t, Vec3(p.x, p.y, z), deg);
  }
  // The flags just set are our own doing (the body's own transform is not logged for it).
  // Child bodies that were not written keep theirs and follow their parent at the next step.
  ClearBodyFlag(rb);
  rb.written_ = true;
  rb.writtenPosition_ = FromB2(p);
  rb.writtenAngle_ = a;
  rb.writtenVersion_ = t.version();
}

void PhysicsWorld::WriteBack() {
  if (orderDirty_) SortBodies();
  ParentCache cache;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb) continue;
    b2Body* b = rb->body_;
    if (!b->IsEnabled() || !b->IsAwake()) continue;
    b2BodyType type = b->GetType();
    if (type == b2_staticBody) continue;
    // A kinematic body at rest did not move; writing it would undo a parent's motion.
    if (type == b2_kinematicBody && b->GetLinearVelocity().LengthSquared() == 0.0f && b->GetAngularVelocity() == 0.0f)
      continue;
    WriteBody(*rb, cache);
  }
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  ++stepIndex_;
  SyncTransforms();
  RetryPendingJoints();
  PrepareMoves(dt);
  PrepareContinuous();
  lastBegun_ = nullptr;
  world_.Step(dt, velocityIterations, positionIterations);
  lastBegun_ = nullptr;
  SolveContinuous();
  WriteBack();
  FinishMoves();
  CollectTriggerStays();
  Dispatch();
}

int PhysicsWorld::awakeBodyCount() const {
  int n = 0;
  for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
    if (b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody) ++n;
  return n;
}

}  // namespace engine::detail
