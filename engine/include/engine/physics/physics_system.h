#pragma once
// The 2D physics of a context: one Box2D world stepped every fixed step (0.02 s) after the
// behaviours' FixedUpdate, with Box2D's usual iteration counts. Time scale 0 stops it.
//
// A step: transforms moved by the game are pushed into the world, the world steps, body poses
// are written back into the transforms (parents before children), and then the contacts of
// the step are delivered to the behaviours of both sides, outside Box2D, so handlers may
// create, move, disable and destroy objects. Contacts that end outside a step (a collider
// disabled or an object deactivated) are delivered after the next step.
//
// The layer collision matrix comes from data/physics/layers.json:
//   {"layers": {"0": "Default", "29": "Ground"},         layer names, optional
//    "ignore": [["Default", "Ground"], [3, 3]]}          pairs of layers that never collide
// Every pair not listed collides. A bad file is reported and leaves the matrix as it was.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics2d.h"
#include "engine/system.h"

namespace engine {

class Context;
class GameObject;
class Collider2D;
namespace detail {
class PhysicsWorld;
}

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(Context& ctx);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The context's physics system, or null when none was installed.
  static PhysicsSystem* Of(const Context& ctx);

  void FixedStep(float dt) override;
  void OnLayerChanged(GameObject& obj) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);  // non-finite values are refused
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;

  // --- layers ---
  // Reads a layer file (format above). False, with the reason logged, when the file cannot be
  // read or is malformed; the matrix keeps what it had. Valid pairs of a file with a bad
  // entry still apply.
  bool LoadLayerSettings(const std::string& path);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  int NameToLayer(std::string_view name) const;  // -1 when unknown
  std::string LayerToName(int layer) const;

  void SetSortingOrderProvider(std::function<int(const GameObject&)> provider);

  // --- queries (see Physics2D) ---
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask);
  RaycastHit2D ColliderCast(const Collider2D& collider, Vec2 translation);
  Collider2D* OverlapPoint(Vec2 point, int layerMask);
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask);
  void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
  bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
  void SyncTransforms();

  // --- counters, for tests and benchmarks ---
  int bodyCount() const;     // Box2D bodies, static ones of colliders included
  int contactCount() const;  // touching contacts
  int jointCount() const;
  int awakeBodyCount() const;

  detail::PhysicsWorld& world() { return *world_; }

 private:
  std::unique_ptr<detail::PhysicsWorld> world_;
};

// Registers the physics components with the data loader (idempotent).
void RegisterPhysicsComponents();
// Registers the components, adds the physics system to `ctx` (once) and reads the layer file
// of the context's data folder when there is one. Returns the system.
PhysicsSystem& InstallPhysics(Context& ctx);

}  // namespace engine
