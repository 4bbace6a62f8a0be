// Contacts: Box2D's callbacks only record what happened; the records are delivered to the
// behaviours after the step, when the world is unlocked and handlers may change anything.
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_world.h"

namespace engine::detail {
namespace {

bool IsSensorContact(const b2Contact* c) { return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }

bool IsCollision(ContactKind k) {
  return k == ContactKind::CollisionEnter || k == ContactKind::CollisionStay || k == ContactKind::CollisionExit;
}

}  // namespace

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider2D* a = ColliderOf(fixtureA);
  const Collider2D* b = ColliderOf(fixtureB);
  return a && b && AcceptPair(*a, *b);
}

// Only objects with behaviours hear about contacts; a pile of bare bodies records nothing.
bool PhysicsWorld::Wants(Collider2D* a, Collider2D* b) { return a->HasReceivers() || b->HasReceivers(); }
bool PhysicsWorld::WantsStay(Collider2D* a, Collider2D* b, unsigned hook) {
  return ((a->StayListeners() | b->StayListeners()) & hook) != 0;
}

void PhysicsWorld::Capture(b2Contact* contact, ContactKind kind, Collider2D* a, Collider2D* b) {
  ContactEvent& ev = events_.emplace_back();
  ev.kind = kind;
  ev.a = HandleOf(*a);
  ev.b = HandleOf(*b);
  if (!IsCollision(kind)) return;
  const b2Body* ba = contact->GetFixtureA()->GetBody();
  const b2Body* bb = contact->GetFixtureB()->GetBody();
  ev.velocityA = FromB2(ba->GetLinearVelocity());
  ev.velocityB = FromB2(bb->GetLinearVelocity());
  if (kind == ContactKind::CollisionExit) return;
  int n = contact->GetManifold()->pointCount;
  if (n <= 0) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  ev.normal = FromB2(wm.normal);
  ev.pointCount = static_cast<std::uint8_t>(n > 2 ? 2 : n);
  for (int i = 0; i < ev.pointCount; ++i) {
    ev.points[i] = FromB2(wm.points[i]);
    ev.separations[i] = wm.separations[i];
    ev.pointVelocity[i] =
        FromB2(bb->GetLinearVelocityFromWorldPoint(wm.points[i]) - ba->GetLinearVelocityFromWorldPoint(wm.points[i]));
  }
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (IsSensorContact(contact)) {
    lastBegun_ = nullptr;
    sensors_.push_back({contact, HandleOf(*a), HandleOf(*b), stepIndex_});
    if (Wants(a, b)) Capture(contact, ContactKind::TriggerEnter, a, b);
    return;
  }
  // Box2D calls PreSolve for the same contact right after; that call is not a stay.
  lastBegun_ = contact;
  if (Wants(a, b)) Capture(contact, ContactKind::CollisionEnter, a, b);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (IsSensorContact(contact)) {
    for (std::size_t i = 0; i < sensors_.size(); ++i)
      if (sensors_[i].contact == contact) {
        sensors_[i] = sensors_.back();
        sensors_.pop_back();
        break;
      }
    if (Wants(a, b)) Capture(contact, ContactKind::TriggerExit, a, b);
    return;
  }
  if (lastBegun_ == contact) lastBegun_ = nullptr;
  if (Wants(a, b)) Capture(contact, ContactKind::CollisionExit, a, b);
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  if (contact == lastBegun_) {
    lastBegun_ = nullptr;
    return;
  }
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (WantsStay(a, b, Component::kHearsCollisionStay)) Capture(contact, ContactKind::CollisionStay, a, b);
}

// Box2D does not revisit touching sensors each step; the stays come from our own list. Like
// collisions, a pair whose bodies both sleep is quiet.
void PhysicsWorld::CollectTriggerStays() {
  for (const SensorContact& s : sensors_) {
    if (s.beganStep == stepIndex_) continue;
    const b2Body* ba = s.contact->GetFixtureA()->GetBody();
    const b2Body* bb = s.contact->GetFixtureB()->GetBody();
    if (!ba->IsAwake() && !bb->IsAwake()) continue;
    Collider2D* a = Resolve(s.a);
    Collider2D* b = Resolve(s.b);
    if (a && b && WantsStay(a, b, Component::kHearsTriggerStay)) {
      ContactEvent& ev = events_.emplace_back();
      ev.kind = ContactKind::TriggerStay;
      ev.a = s.a;
      ev.b = s.b;
    }
  }
}

void PhysicsWorld::Deliver(Collider2D& self, Collider2D* other, const ContactEvent& ev, bool sideA) {
  // A copy: handlers may add components, which makes the collider look its receivers up again.
  deliverScratch_.assign(self.Receivers().begin(), self.Receivers().end());
  if (deliverScratch_.empty()) return;
  Collision2D rec;
  bool built = false;
  auto build = [&] {
    built = true;
    rec.collider = other;
    rec.otherCollider = &self;
    rec.rigidbody = other->attachedRb_;
    rec.otherRigidbody = self.attachedRb_;
    rec.gameObject = rec.rigidbody ? &rec.rigidbody->gameObject() : &other->gameObject();
    rec.transform = &rec.gameObject->transform();
    Vec2 mine = sideA ? ev.velocityA : ev.velocityB;
    Vec2 theirs = sideA ? ev.velocityB : ev.velocityA;
    rec.relativeVelocity = theirs - mine;
    rec.contactCount = ev.pointCount;
    for (int i = 0; i < ev.pointCount; ++i) {
      ContactPoint2D& cp = rec.contacts[i];
      cp.point = ev.points[i];
      cp.normal = sideA ? -ev.normal : ev.normal;
      cp.separation = ev.separations[i];
      cp.relativeVelocity = sideA ? ev.pointVelocity[i] : -ev.pointVelocity[i];
    }
  };
  for (Component* c : deliverScratch_) {
    // Earlier handlers may have destroyed or switched off either side.
    if (!self.IsAlive() || !other->IsAlive()) return;
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    switch (ev.kind) {
      case ContactKind::CollisionEnter:
        if (!built) build();
        ctx_.Guard(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(rec); });
        break;
      case ContactKind::CollisionStay:
        if (!built) build();
        ctx_.Guard(c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(rec); });
        break;
      case ContactKind::CollisionExit:
        if (!built) build();
        ctx_.Guard(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(rec); });
        break;
      case ContactKind::TriggerEnter:
        ctx_.Guard(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
        break;
      case ContactKind::TriggerStay:
        ctx_.Guard(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); });
        break;
      case ContactKind::TriggerExit:
        ctx_.Guard(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
        break;
    }
  }
}

// Delivers what was recorded up to now. Events that handlers cause (a destroyed collider's
// exits) wait for the next step. A side whose collider was destroyed hears nothing, and its
// partner gets no record naming a dead collider.
void PhysicsWorld::Dispatch() {
  if (dispatching_ || events_.empty()) return;
  dispatching_ = true;
  std::size_t n = events_.size();
  for (std::size_t i = 0; i < n; ++i) {
    ContactEvent ev = events_[i];  // a copy: handlers may append and reallocate
    Collider2D* a = Resolve(ev.a);
    Collider2D* b = Resolve(ev.b);
    if (!a || !b) continue;
    Deliver(*a, b, ev, true);
    if (Resolve(ev.a) && Resolve(ev.b)) Deliver(*b, a, ev, false);
  }
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(n));
  dispatching_ = false;
}

}  // namespace engine::detail
