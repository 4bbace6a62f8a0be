// Colliders in the world: which body they belong to, their shape in that body's space, their
// layer, and the pairs that must never collide.
#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_world.h"

namespace engine::detail {
namespace {

// Half extents below this would make Box2D weld the corners of a box into a degenerate
// polygon; a box that small still exists, so a trigger growing from zero keeps working.
constexpr float kMinHalfExtent = b2_linearSlop;
constexpr float kShapeTolerance = 1e-5f;

bool SameAffine(const Transform::Affine& x, const Transform::Affine& y) {
  auto near = [](float p, float q) { return std::fabs(p - q) <= kShapeTolerance * std::max(1.0f, std::fabs(p)); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) && near(x.ty, y.ty);
}

float Cross(b2Vec2 a, b2Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

ColliderHandle PhysicsWorld::HandleOf(const Collider2D& c) { return {c.slot_, c.generation_}; }

void PhysicsWorld::RegisterCollider(Collider2D& c) {
  if (c.slot_ != 0) return;
  c.world_ = this;
  c.transform_ = &c.transform();
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(nullptr);
    generations_.push_back(0);
  }
  slots_[slot] = &c;
  c.slot_ = slot;
  c.generation_ = ++generations_[slot];
}

void PhysicsWorld::ReleaseCollider(Collider2D& c) {
  DetachCollider(c);
  c.live_ = false;
  for (Collider2D* other : c.ignored_) {
    auto& v = other->ignored_;
    v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  }
  c.ignored_.clear();
  if (c.slot_ != 0) {
    slots_[c.slot_] = nullptr;
    ++generations_[c.slot_];  // buffered contacts naming it now resolve to null
    freeSlots_.push_back(c.slot_);
    c.slot_ = 0;
  }
}

Rigidbody2D* PhysicsWorld::FindRigidbody(const Collider2D& c) const {
  for (const Transform* t = c.transform_; t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->IsAlive() && !rb->dying_) return rb;
  return nullptr;
}

// The collider's object space mapped into its body's space (the body has no scale: the
// object's scale, mirror and any parents between them end up in the shape).
Transform::Affine PhysicsWorld::RelativeFrame(const Collider2D& c) const {
  Transform::Affine w = c.transform_->LocalToWorld();
  const Transform& bodyT = c.attachedRb_ ? *c.attachedRb_->transform_ : *c.transform_;
  Vec3 p = bodyT.position();
  float deg = bodyT.rotation();
  float angle = (bodyT.mirrored() ? -deg : deg) * kDeg2Rad;
  float cs = std::cos(angle), sn = std::sin(angle);
  Transform::Affine r;
  r.a = cs * w.a + sn * w.b;
  r.b = -sn * w.a + cs * w.b;
  r.c = cs * w.c + sn * w.d;
  r.d = -sn * w.c + cs * w.d;
  float dx = w.tx - p.x, dy = w.ty - p.y;
  r.tx = cs * dx + sn * dy;
  r.ty = -sn * dx + cs * dy;
  return r;
}

void PhysicsWorld::MakeShape(const Collider2D& c, const Transform::Affine& rel, b2PolygonShape& shape) const {
  Vec2 local[8];
  int n = std::clamp(c.LocalOutline(local), 0, 8);
  b2Vec2 q[8];
  for (int i = 0; i < n; ++i) {
    Vec3 m = rel.Apply(Vec3(local[i].x, local[i].y, 0));
    // A scale that blows a shape beyond the world is cut down to it.
    q[i].Set(std::clamp(m.x, -kWorldLimit, kWorldLimit), std::clamp(m.y, -kWorldLimit, kWorldLimit));
  }
  if (n < 3) {
    shape.SetAsBox(kMinHalfExtent, kMinHalfExtent, n > 0 ? q[0] : b2Vec2_zero, 0);
    return;
  }
  if (n == 4) {
    // A box stays a box unless a parent's scale skews it. Its centre and edges are mapped
    // directly (not averaged from corners), so an unscaled box is exactly the box asked for.
    Vec3 mid = rel.Apply(Vec3((local[0].x + local[2].x) * 0.5f, (local[0].y + local[2].y) * 0.5f, 0));
    Vec3 x = rel.ApplyVector(Vec3(local[1].x - local[0].x, local[1].y - local[0].y, 0));
    Vec3 y = rel.ApplyVector(Vec3(local[3].x - local[0].x, local[3].y - local[0].y, 0));
    b2Vec2 center(std::clamp(mid.x, -kWorldLimit, kWorldLimit), std::clamp(mid.y, -kWorldLimit, kWorldLimit));
    b2Vec2 e1(x.x, x.y), e2(y.x, y.y);
    float l1 = e1.Length(), l2 = e2.Length();
    bool square = std::fabs(b2Dot(e1, e2)) <= 1e-4f * std::max(l1 * l2, 1e-12f);
    if (square || l1 < 2 * kMinHalfExtent || l2 < 2 * kMinHalfExtent) {
      float angle = l1 >= 1e-9f ? std::atan2(e1.y, e1.x) : (l2 >= 1e-9f ? std::atan2(e2.y, e2.x) - 0.5f * kPi : 0.0f);
      // A parent's huge scale is cut down to the world, as the corners of other shapes are.
      shape.SetAsBox(std::clamp(0.5f * l1, kMinHalfExtent, kWorldLimit),
                     std::clamp(0.5f * l2, kMinHalfExtent, kWorldLimit), center, angle);
      return;
    }
  }
  b2Vec2 center = b2Vec2_zero;
  for (int i = 0; i < n; ++i) center += q[i];
  center *= 1.0f / static_cast<float>(n);
  float area = 0;
  for (int i = 0; i < n; ++i) area += Cross(q[i] - center, q[(i + 1) % n] - center);
  if (std::fabs(area) < 16 * kMinHalfExtent * kMinHalfExtent) {
    shape.SetAsBox(kMinHalfExtent, kMinHalfExtent, center, 0);
    return;
  }
  shape.Set(q, n);
}

void PhysicsWorld::AttachCollider(Collider2D& c) {
  if (c.fixture_ || !c.slot_) return;
  c.live_ = true;
  c.layer_ = c.gameObject().layer();
  c.enableSerial_ = ++enableCounter_;
  Rigidbody2D* rb = FindRigidbody(c);
  if (rb && !rb->body_) {
    // Its body is later in the same object and wakes right after; it adopts this collider.
    c.waitingForBody_ = true;
    return;
  }
  c.waitingForBody_ = false;
  b2Body* body;
  if (rb) {
    c.attachedRb_ = rb;
    rb->attached_.push_back(&c);
    if (c.transform_ != rb->transform_) rb->childColliders_.push_back(&c);
    body = rb->body_;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = c.transform_->position();
    if (InRange(Vec2(p), kWorldLimit)) def.position.Set(p.x, p.y);
    float deg = c.transform_->rotation();
    def.angle = (c.transform_->mirrored() ? -deg : deg) * kDeg2Rad;
    c.ownBody_ = world_.CreateBody(&def);
    body = c.ownBody_;
  }
  c.rel_ = RelativeFrame(c);
  b2PolygonShape shape;
  MakeShape(c, c.rel_, shape);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = std::max(c.density_, 0.0f);
  fd.friction = c.friction_;
  fd.restitution = c.bounciness_;
  fd.isSensor = c.isTrigger_;
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c.fixture_ = body->CreateFixture(&fd);
  c.index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.watch_.owner = &c;
  c.watch_.kind = kColliderWatch;
  changes_.Watch(*c.transform_, c.watch_);
  if (rb) {
    ApplyMass(*rb);
    UpdateMinExtent(*rb);
    if (body->GetType() != b2_staticBody && body->IsEnabled()) body->SetAwake(true);
  }
}

void PhysicsWorld::DetachCollider(Collider2D& c) {
  c.waitingForBody_ = false;
  if (!c.fixture_) return;
  b2Body* body = c.fixture_->GetBody();
  body->DestroyFixture(c.fixture_);  // its touching contacts end here (exits are buffered)
  c.fixture_ = nullptr;
  if (Rigidbody2D* rb = c.attachedRb_) {
    auto& v = rb->attached_;
    v.erase(std::remove(v.begin(), v.end(), &c), v.end());
    auto& k = rb->childColliders_;
    k.erase(std::remove(k.begin(), k.end(), &c), k.end());
    ApplyMass(*rb);
    UpdateMinExtent(*rb);
    c.attachedRb_ = nullptr;
  }
  if (c.ownBody_) {
    world_.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  if (c.index_ >= 0) {
    auto i = static_cast<std::size_t>(c.index_);
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = c.index_;
    colliders_.pop_back();
    c.index_ = -1;
    changes_.Unwatch(*c.transform_, c.watch_);
  }
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
  if (!c.fixture_ && !c.waitingForBody_) return;
  DetachCollider(c);
  AttachCollider(c);
}

void PhysicsWorld::ReshapeCollider(Collider2D& c) {
  if (!c.fixture_) return;
  c.rel_ = RelativeFrame(c);
  b2PolygonShape shape;
  MakeShape(c, c.rel_, shape);
  // Reshaping in place keeps the fixture's contacts: a growing or shrinking box does not
  // end and begin its contacts every frame.
  *static_cast<b2PolygonShape*>(c.fixture_->GetShape()) = shape;
  b2Body* body = c.fixture_->GetBody();
  body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase box
  if (c.attachedRb_) {
    ApplyMass(*c.attachedRb_);
    UpdateMinExtent(*c.attachedRb_);
  }
  if (body->GetType() != b2_staticBody && body->IsEnabled()) body->SetAwake(true);
}

void PhysicsWorld::CheckReshape(Collider2D& c) {
  if (!c.fixture_) return;
  if (SameAffine(RelativeFrame(c), c.rel_)) return;
  ReshapeCollider(c);
}

void PhysicsWorld::PushStaticPose(Collider2D& c) {
  Vec3 p = c.transform_->position();
  if (!InRange(Vec2(p), kWorldLimit)) return;
  float deg = c.transform_->rotation();
  float angle = NearestAngle((c.transform_->mirrored() ? -deg : deg) * kDeg2Rad, c.ownBody_->GetAngle());
  const b2Vec2& cur = c.ownBody_->GetPosition();
  if (std::fabs(p.x - cur.x) > 1e-5f || std::fabs(p.y - cur.y) > 1e-5f ||
      std::fabs(angle - c.ownBody_->GetAngle()) > 1e-5f)
    c.ownBody_->SetTransform(b2Vec2(p.x, p.y), angle);
}

void PhysicsWorld::ApplyMaterial(Collider2D& c) {
  if (!c.fixture_) return;
  c.fixture_->SetFriction(c.friction_);
  c.fixture_->SetRestitution(c.bounciness_);
  if (c.fixture_->GetDensity() != std::max(c.density_, 0.0f)) {
    c.fixture_->SetDensity(std::max(c.density_, 0.0f));
    if (c.attachedRb_) ApplyMass(*c.attachedRb_);
  }
}

// The smallest half extent of a body's solid fixtures: motion shorter than it per step cannot
// tunnel, so the continuous sweep skips it.
void PhysicsWorld::UpdateMinExtent(Rigidbody2D& rb) {
  float m = 0;
  for (Collider2D* c : rb.attached_) {
    if (!c->fixture_ || c->isTrigger_) continue;
    const auto* s = static_cast<const b2PolygonShape*>(c->fixture_->GetShape());
    float e = b2_maxFloat;
    for (int i = 0; i < s->m_count; ++i)
      e = std::min(e, std::fabs(b2Dot(s->m_normals[i], s->m_vertices[i] - s->m_centroid)));
    m = m == 0 ? e : std::min(m, e);
  }
  rb.minExtent_ = m;
}

// ---------- pairs that never collide ----------

bool PhysicsWorld::Ignores(const Collider2D& a, const Collider2D& b) const {
  const auto& small = a.ignored_.size() <= b.ignored_.size() ? a.ignored_ : b.ignored_;
  const Collider2D* other = &small == &a.ignored_ ? &b : &a;
  return std::find(small.begin(), small.end(), other) != small.end();
}

bool PhysicsWorld::AcceptPair(const Collider2D& a, const Collider2D& b) const {
  if (!LayersCollide(a.layer_, b.layer_)) return false;
  if (!a.ignored_.empty() && !b.ignored_.empty() && Ignores(a, b)) return false;
  return true;
}

bool PhysicsWorld::SetIgnore(Collider2D& a, Collider2D& b, bool ignore) {
  // Only colliders of this world: a template's collider is never destroyed through the world
  // and would leave its partner pointing at freed memory.
  if (a.world_ != this || b.world_ != this || !a.slot_ || !b.slot_) return false;
  if (&a == &b || Ignores(a, b) == ignore) return true;
  if (ignore) {
    a.ignored_.push_back(&b);
    b.ignored_.push_back(&a);
  } else {
    a.ignored_.erase(std::remove(a.ignored_.begin(), a.ignored_.end(), &b), a.ignored_.end());
    b.ignored_.erase(std::remove(b.ignored_.begin(), b.ignored_.end(), &a), b.ignored_.end());
  }
  // Box2D checks the filter again for existing contacts, and looks for new pairs.
  if (a.fixture_) a.fixture_->Refilter();
  if (b.fixture_) b.fixture_->Refilter();
  return true;
}

void PhysicsWorld::OnLayerChanged(GameObject& obj) {
  for (const auto& comp : obj.components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (!c || c->world_ != this) continue;
    c->layer_ = obj.layer();
    if (c->fixture_) c->fixture_->Refilter();
  }
}

}  // namespace engine::detail
