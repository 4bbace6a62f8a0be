// Continuous collision for the bodies that ask for it. Box2D 2.4's own continuous mode is
// world-wide: it sweeps every dynamic body against everything static, and on piles of ragdolls
// that sweep costs more than the rest of the step. Here only bodies set to Continuous are
// swept: after the step, a body that moved farther than its own half size is checked along
// its path against what it could hit, and if it passed through something it is put back
// where it first touched, keeping its velocity. The next step's contact then stops it.
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_world.h"

namespace engine::detail {

void PhysicsWorld::PrepareContinuous() {
  for (Rigidbody2D* rb : continuous_) {
    const b2Body* b = rb->body_;
    rb->sweepCenter0_ = FromB2(b->GetWorldCenter());
    rb->sweepAngle0_ = b->GetAngle();
  }
}

void PhysicsWorld::SolveContinuous() {
  for (Rigidbody2D* rb : continuous_) {
    b2Body* b = rb->body_;
    if (!b->IsEnabled() || !b->IsAwake() || b->GetType() != b2_dynamicBody || rb->minExtent_ <= 0) continue;
    b2Vec2 c0 = ToB2(rb->sweepCenter0_);
    b2Vec2 c1 = b->GetWorldCenter();
    float a0 = rb->sweepAngle0_, a1 = b->GetAngle();
    if ((c1 - c0).LengthSquared() < rb->minExtent_ * rb->minExtent_) continue;

    b2Sweep sweep;
    sweep.localCenter = b->GetLocalCenter();
    sweep.c0 = c0;
    sweep.c = c1;
    sweep.a0 = a0;
    sweep.a = a1;
    sweep.alpha0 = 0;
    b2Transform x0;
    sweep.GetTransform(&x0, 0);
    const b2Transform& x1 = b->GetTransform();

    float tMin = 1.0f;
    for (b2Fixture* mine = b->GetFixtureList(); mine; mine = mine->GetNext()) {
      if (mine->IsSensor()) continue;
      const Collider2D* self = ColliderOf(mine);
      b2AABB box0, box1, box;
      mine->GetShape()->ComputeAABB(&box0, x0, 0);
      mine->GetShape()->ComputeAABB(&box1, x1, 0);
      box.Combine(box0, box1);
      fixtureScratch_.clear();
      AabbQuery q(fixtureScratch_);
      world_.QueryAABB(&q, box);
      b2DistanceProxy proxyA;
      proxyA.Set(mine->GetShape(), 0);
      for (b2Fixture* f : fixtureScratch_) {
        const b2Body* other = f->GetBody();
        if (other == b || f->IsSensor()) continue;
        const Collider2D* oc = ColliderOf(f);
        if (!self || !oc || !AcceptPair(*self, *oc) || JointedWithoutCollision(b, other)) continue;
        // The other body is taken where it ended the step: the sweep is for fast bodies
        // against slow ones.
        b2TOIInput in;
        in.proxyA = proxyA;
        in.proxyB.Set(f->GetShape(), 0);
        in.sweepA = sweep;
        in.sweepB.localCenter = other->GetLocalCenter();
        in.sweepB.c0 = in.sweepB.c = other->GetWorldCenter();
        in.sweepB.a0 = in.sweepB.a = other->GetAngle();
        in.sweepB.alpha0 = 0;
        in.tMax = 1.0f;
        b2TOIOutput out;
        b2TimeOfImpact(&out, &in);
        // Touching at the start means a contact the step already handles.
        if (out.state == b2TOIOutput::e_touching && out.t > 1e-4f && out.t < tMin) tMin = out.t;
      }
    }
    if (tMin < 1.0f) {
      b2Transform xt;
      sweep.GetTransform(&xt, tMin);
      b->SetTransform(xt.p, a0 + tMin * (a1 - a0));
    }
  }
}

}  // namespace engine::detail
