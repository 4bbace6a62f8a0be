// A collider's own shape swept along a straight move: what it would touch on the way. For
// movers that one step carries farther than the thin things they should stop at.
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_world.h"

namespace engine::detail {
namespace {

b2Sweep StillSweep(const b2Transform& x) {
  b2Sweep s;
  s.localCenter.SetZero();
  s.c0 = s.c = x.p;
  s.a0 = s.a = x.q.GetAngle();
  s.alpha0 = 0;
  return s;
}

}  // namespace

RaycastHit2D PhysicsWorld::ColliderCast(const Collider2D& self, Vec2 translation) {
  // A collider of another context's world is not this world's to cast.
  if (self.world_ != this || !self.fixture_ || self.isTrigger_ || !InRange(translation)) return {};
  SyncTransforms();
  b2Fixture* mine = self.fixture_;
  const b2Body* body = mine->GetBody();
  const b2Transform x0 = body->GetTransform();
  b2Transform x1 = x0;
  x1.p += ToB2(translation);
  b2AABB box0, box1, box;
  mine->GetShape()->ComputeAABB(&box0, x0, 0);
  mine->GetShape()->ComputeAABB(&box1, x1, 0);
  box.Combine(box0, box1);
  fixtureScratch_.clear();
  AabbQuery q(fixtureScratch_);
  world_.QueryAABB(&q, box);

  b2Sweep moving = StillSweep(x0);
  moving.c = x1.p;
  b2DistanceProxy mineProxy;
  mineProxy.Set(mine->GetShape(), 0);
  b2Fixture* best = nullptr;
  float bestT = 2;
  for (b2Fixture* f : fixtureScratch_) {
    const b2Body* other = f->GetBody();
    if (other == body || f->IsSensor()) continue;
    const Collider2D* oc = ColliderOf(f);
    if (!oc || !AcceptPair(self, *oc) || JointedWithoutCollision(body, other)) continue;
    b2TOIInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB = mineProxy;
    in.sweepA = StillSweep(other->GetTransform());
    in.sweepB = moving;
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    float t;
    if (out.state == b2TOIOutput::e_overlapped)
      t = 0;
    else if (out.state == b2TOIOutput::e_touching)
      t = out.t;
    else
      continue;
    if (t < bestT) {
      bestT = t;
      best = f;
    }
  }
  if (!best) return {};

  // Where they meet: the nearest points of the two shapes at the moment of touching.
  b2Transform xt = x0;
  xt.p += bestT * ToB2(translation);
  b2DistanceInput din;
  din.proxyA.Set(best->GetShape(), 0);
  din.proxyB = mineProxy;
  din.transformA = best->GetBody()->GetTransform();
  din.transformB = xt;
  din.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput dout;
  b2Distance(&dout, &cache, &din);

  Collider2D* hitCollider = ColliderOf(best);
  RaycastHit2D h;
  h.collider = hitCollider;
  h.rigidbody = hitCollider->attachedRigidbody();
  h.transform = h.rigidbody ? &h.rigidbody->transform() : &hitCollider->transform();
  h.point = FromB2(dout.pointA);
  const float length = translation.Magnitude();
  const b2Vec2 apart = dout.pointB - dout.pointA;
  if (dout.distance > b2_linearSlop * 0.1f && apart.LengthSquared() > 0)
    h.normal = FromB2(apart) / apart.Length();
  else if (length > 0)
    h.normal = -(translation / length);
  h.fraction = bestT;
  h.distance = bestT * length;
  return h;
}

}  // namespace engine::detail
