// Ray casts and point tests over the world's colliders.
#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_world.h"

namespace engine::detail {
namespace {

// Rays longer than this are cut: Box2D's segment tests lose precision on huge segments, and
// nothing in a scene lies that far.
constexpr float kMaxRayLength = 1.0e5f;

// The distance is the fraction times the ray length, so length must be the one the ray's end point
// was built with: fraction 0.25 on a ray of 40 gives 10. Point tests pass zero for both.
RaycastHit2D MakeHit(Collider2D& c, Vec2 point, Vec2 normal, float fraction, float length) {
  RaycastHit2D h;
  h.collider = &c;
  h.rigidbody = c.attachedRigidbody();
  // A collider attached to a body reports the body's transform, so hits on several colliders of
  // one body name the same transform.
  h.transform = h.rigidbody ? &h.rigidbody->transform() : &c.transform();
  h.point = point;
  h.normal = normal;
  h.fraction = fraction;
  h.distance = fraction * length;
  return h;
}

// The tree query reports fixtures whose boxes touch the search box; TestPoint then decides on the
// real shape. Returning true keeps the query going, so overlapping fixtures are gathered too.
class PointQuery : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 p, std::vector<b2Fixture*>& out) : p_(p), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    if (f->TestPoint(p_)) out_.push_back(f);
    return true;
  }

 private:
  b2Vec2 p_;
  std::vector<b2Fixture*>& out_;
};

// Box2D reports fixtures in no promised order and steers by the return value: -1 skips the
// fixture, 1 keeps the full ray, and a fraction cuts the ray there. The owner sets accept, out and
// length before casting.
class RayQuery : public b2RayCastCallback {
 public:
  std::function<bool(b2Fixture*)> accept;
  std::vector<RaycastHit2D>* out = nullptr;
  bool all = true;
  float length = 0;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!accept(f)) return -1.0f;                                       // ignore this fixture and go on
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
    if (all) {
      out->push_back(MakeHit(*c, FromB2(point), FromB2(normal), fraction, length));
      return 1.0f;
    }
    // The list holds one hit at most. A hit at 0.6 cuts the ray, so a later report at 0.3 is
    // nearer and may simply replace it.
    if (out->empty())
      out->push_back(MakeHit(*c, FromB2(point), FromB2(normal), fraction, length));
    else
      out->front() = MakeHit(*c, FromB2(point), FromB2(normal), fraction, length);
    return fraction;  // only nearer hits from here on
  }
};

}  // namespace

bool PhysicsWorld::QueryAccepts(const Collider2D& c, int layerMask) const {
  // The mask is made unsigned before the shift, so -1 accepts layers 0 to 31. A mask of 5 (binary
  // 101) accepts layers 0 and 2.
  if (!(static_cast<std::uint32_t>(layerMask) >> c.layer_ & 1u)) return false;
  return queriesHitTriggers || !c.isTrigger_;
}

// Topmost first: highest sorting order, then nearest the viewer (lowest z), then the most
// recently enabled.
void PhysicsWorld::SortTopmost(std::vector<RaycastHit2D>& hits, std::size_t from, std::size_t to) const {
  if (to - from < 2) return;
  struct Key {
    int order;
    float z;
    std::uint64_t serial;
  };
  // Keys are taken once for each hit, so the sortingOrder callback does not run again in every
  // comparison.
  std::vector<std::pair<Key, RaycastHit2D>> keyed;
  keyed.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) {
    Collider2D& c = *hits[i].collider;
    int order = sortingOrder ? sortingOrder(c.gameObject()) : 0;
    keyed.push_back({{order, c.transform_->position().z, c.enableSerial_}, hits[i]});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    if (x.first.order != y.first.order) return x.first.order > y.first.order;
    if (x.first.z != y.first.z) return x.first.z < y.first.z;
    return x.first.serial > y.first.serial;
  });
  for (std::size_t i = from; i < to; ++i) hits[i] = keyed[i - from].second;
}

void PhysicsWorld::OverlapPointAll(Vec2 point, int layerMask, std::vector<RaycastHit2D>& out) {
  out.clear();
  if (!InRange(point, kWorldLimit)) return;
  // Both ray casts rely on this sync: they call OverlapPointAll before casting and do not sync
  // themselves.
  SyncTransforms();
  fixtureScratch_.clear();
  PointQuery q(ToB2(point), fixtureScratch_);
  b2AABB box;
  box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  world_.QueryAABB(&q, box);
  for (b2Fixture* f : fixtureScratch_) {
    Collider2D* c = ColliderOf(f);
    if (c && QueryAccepts(*c, layerMask)) out.push_back(MakeHit(*c, point, Vec2(), 0, 0));
  }
  SortTopmost(out, 0, out.size());
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& out) {
  out.clear();
  if (!InRange(origin, kWorldLimit) || !InRange(direction) || std::isnan(distance)) return;
  float len = direction.Magnitude();
  // Without a direction or a positive length this is a plain point test, and normals stay zero. An
  // infinite distance passes and is cut to kMaxRayLength below.
  if (len < 1e-6f || distance <= 0) {
    OverlapPointAll(origin, layerMask, out);
    return;
  }
  Vec2 dir = direction / len;
  float length = std::min(distance, kMaxRayLength);
  // Colliders around the origin are hit first, at distance 0 (Box2D's ray cast does not
  // report shapes it starts in).
  OverlapPointAll(origin, layerMask, out);
  for (auto& h : out) h.normal = -dir;
  // Entries before this index are the hits at the origin. The count stays valid while the cast
  // appends to the same vector, where iterators could be invalidated.
  std::size_t inside = out.size();
  RayQuery q;
  // Colliders already listed at distance 0 are refused, so another of their fixtures cannot add
  // them again farther along.
  q.accept = [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!c || !QueryAccepts(*c, layerMask)) return false;
    for (std::size_t i = 0; i < inside; ++i)
      if (out[i].collider == c) return false;
    return true;
  };
  q.out = &out;
  q.all = true;
  q.length = length;
  b2Vec2 end = ToB2(origin + dir * length);
  // A short ray can vanish in rounding: at x = 500000 floats are 0.03125 apart, so adding 0.001
  // changes nothing. Box2D's ray cast needs a segment with length.
  if ((end - ToB2(origin)).LengthSquared() > 0) world_.RayCast(&q, ToB2(origin), end);
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(inside), out.end(),
                   [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.fraction < y.fraction; });
  // Hits at the same distance are ordered as in a point test.
  for (std::size_t i = inside; i < out.size();) {
    // Finds the run [i, j) of equal fractions: 0.2, 0.5, 0.5, 0.9 gives runs of one, two and one.
    std::size_t j = i + 1;
    while (j < out.size() && out[j].fraction == out[i].fraction) ++j;
    SortTopmost(out, i, j);
    i = j;
  }
}

// A collider at the origin wins before direction length or distance is looked at, so a zero
// direction still works as a point test. Only when none is there does the cast run, reusing
// queryScratch_ for its single hit.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  if (!InRange(origin, kWorldLimit) || !InRange(direction) || std::isnan(distance)) return {};
  float len = direction.Magnitude();
  OverlapPointAll(origin, layerMask, queryScratch_);
  if (!queryScratch_.empty()) {
    RaycastHit2D h = queryScratch_.front();
    if (len >= 1e-6f) h.normal = -(direction / len);
    return h;
  }
  if (len < 1e-6f || distance <= 0) return {};
  Vec2 dir = direction / len;
  float length = std::min(distance, kMaxRayLength);
  RayQuery q;
  q.accept = [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    return c && QueryAccepts(*c, layerMask);
  };
  queryScratch_.clear();
  q.out = &queryScratch_;
  q.all = false;
  q.length = length;
  b2Vec2 end = ToB2(origin + dir * length);
  if ((end - ToB2(origin)).LengthSquared() > 0) world_.RayCast(&q, ToB2(origin), end);
  return queryScratch_.empty() ? RaycastHit2D{} : queryScratch_.front();
}

}  // namespace engine::detail
