#pragma once
// Queries and settings of the current context's 2D physics world. Every call acts on
// Context::Current(); without an installed physics system they find nothing (with one
// warning). Results hold plain pointers that live for the frame: keep Refs across frames.
//
// A query first brings the world up to date with transforms moved since the last step, so it
// sees objects where the game put them.
#include <functional>
#include <limits>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;
class GameObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's body, null when static
  Transform* transform = nullptr;    // the body's transform, or the collider's when static
  Vec2 point;                        // where the ray enters the collider (the origin when it starts inside)
  Vec2 normal;                       // the surface normal there (zero for a point test)
  float distance = 0;                // from the origin, in world units
  float fraction = 0;                // of the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The first collider on the ray within `distance`, or an empty hit. A zero direction or
  // distance tests the origin point: of the colliders under it, the topmost comes first
  // (highest sorting order, then nearest the viewer, i.e. lowest z, then the most recently
  // enabled). A ray that starts inside colliders hits them at distance 0.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, int layerMask = kAllLayers);
  // Every collider on the ray, nearest first (ties in the topmost order above).
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              int layerMask = kAllLayers);
  // The first collider that `collider` would touch if it moved by `translation` from where it
  // is now, without turning: its own shape swept against what it collides with (the layer
  // matrix and ignore pairs apply; triggers, its own body's colliders and bodies jointed to it
  // without collision are passed), whatever the bodies' types: a body moved by its transform
  // meets static scenery too. One it already touches is hit at fraction 0. `point` lies
  // on the hit collider and `normal` points from it towards the caster. Empty when the
  // collider is not in the world or is a trigger.
  static RaycastHit2D ColliderCast(const Collider2D& collider, Vec2 translation);
  // The topmost collider containing the point, or null; and all of them, topmost first.
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);

  // Two colliders that never collide (until either is destroyed). Existing contacts between
  // them end at the next step.
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
  // The layer collision matrix (32 x 32, symmetric).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  // Whether queries see triggers (on by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);

  // Rendering tells physics how objects are stacked on screen, for point tests. Physics does
  // not depend on rendering: without a provider every sorting order is 0.
  static void SetSortingOrderProvider(std::function<int(const GameObject&)> provider);

  // Pushes transforms moved since the last step into the world now.
  static void SyncTransforms();
};

}  // namespace engine
