// The physics system of a context, and the Physics2D calls that reach it.
#include "engine/physics/physics_system.h"

#include <filesystem>

#include "engine/context.h"
#include "engine/internal/physics_native.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/serialize.h"
#include "physics_world.h"

namespace engine {

// Puts a context's physics calls in front of one Box2D-backed world, which the system creates with
// itself and owns. Each fixed step copies the public settings into that world and runs it; calls
// between steps go straight to the same world. Arguments such as gravity, layer numbers and
// collider pointers are checked here, and bad ones are logged or answered with a neutral value.
// InstallPhysics registers the component types, then finds or adds the system.
PhysicsSystem::PhysicsSystem(Context& ctx) : world_(std::make_unique<detail::PhysicsWorld>(ctx)) {}
// Defined where PhysicsWorld is a complete type, which the unique_ptr needs to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Of(const Context& ctx) { return ctx.GetSystem<PhysicsSystem>(); }

// The settings are copied on each step, so a change made between steps counts from the next one.
// Iteration counts of zero or less become 1. The world ignores a dt that is zero, negative or not
// finite.
void PhysicsSystem::FixedStep(float dt) {
  world_->velocityIterations = std::max(1, velocityIterations);
  world_->positionIterations = std::max(1, positionIterations);
  world_->queriesHitTriggers = queriesHitTriggers;
  world_->Step(dt);
}

void PhysicsSystem::OnLayerChanged(GameObject& obj) { world_->OnLayerChanged(obj); }

Vec2 PhysicsSystem::gravity() const { return detail::FromB2(world_->box2d().GetGravity()); }

void PhysicsSystem::SetGravity(Vec2 g) {
  // Each component must be finite and at most 1e9 in size; otherwise the old gravity stays.
  if (!detail::InRange(g)) {
    Log::Warning("Ignored a non-finite or huge gravity");
    return;
  }
  world_->box2d().SetGravity(detail::ToB2(g));
  // Box2D does not wake bodies when gravity changes, so a sleeping one would stay at rest under
  // the new pull. Static and kinematic bodies do not respond to gravity and are left alone.
  for (b2Body* b = world_->box2d().GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);
}

bool PhysicsSystem::LoadLayerSettings(const std::string& path) { return world_->LoadLayers(path); }

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Warning("Ignored a layer collision setting for layers " + std::to_string(layerA) + " and " +
                 std::to_string(layerB) + ": layers are 0 to 31");
    return;
  }
  // The world stores whether layers collide, the opposite sense, so ignore = true is passed as
  // false.
  world_->SetLayerCollision(layerA, layerB, !ignore);
}

// The range check guards an unchecked array index and bit shift in LayersCollide. Layer 32, for
// instance, gives false without a log entry.
bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !world_->LayersCollide(layerA, layerB);
}

int PhysicsSystem::NameToLayer(std::string_view name) const { return world_->NameToLayer(name); }

std::string PhysicsSystem::LayerToName(int layer) const {
  return layer < 0 || layer > 31 ? std::string() : world_->LayerName(layer);
}

void PhysicsSystem::SetSortingOrderProvider(std::function<int(const GameObject&)> provider) {
  world_->sortingOrder = std::move(provider);
}

RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  // Copied here as well as in FixedStep, so a query made between steps uses the current setting.
  world_->queriesHitTriggers = queriesHitTriggers;
  return world_->Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  world_->queriesHitTriggers = queriesHitTriggers;
  std::vector<RaycastHit2D> out;
  world_->RaycastAll(origin, direction, distance, layerMask, out);
  return out;
}

RaycastHit2D PhysicsSystem::ColliderCast(const Collider2D& collider, Vec2 translation) {
  return world_->ColliderCast(collider, translation);
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 point, int layerMask) {
  world_->queriesHitTriggers = queriesHitTriggers;
  // A zero direction and zero distance reduce the ray to the point itself.
  RaycastHit2D h = world_->Raycast(point, Vec2(), 0, layerMask);
  return h.collider;
}

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vec2 point, int layerMask) {
  world_->queriesHitTriggers = queriesHitTriggers;
  std::vector<RaycastHit2D> hits;
  world_->OverlapPointAll(point, layerMask, hits);
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.collider);
  return out;
}

void PhysicsSystem::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b || !a->IsAlive() || !b->IsAlive()) {
    Log::Warning("IgnoreCollision needs two colliders");
    return;
  }
  if (!world_->SetIgnore(*a, *b, ignore))
    Log::Warning("IgnoreCollision between '" + a->gameObject().name() + "' and '" + b->gameObject().name() +
                 "' refused: both colliders must be awake in this world");
}

bool PhysicsSystem::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
  // A null pointer or a collider paired with itself gives false before the world is asked.
  return a && b && a != b && world_->Ignores(*a, *b);
}

void PhysicsSystem::SyncTransforms() { world_->SyncTransforms(); }

// Disabled bodies count too, since Box2D keeps them in its list.
int PhysicsSystem::bodyCount() const { return world_->box2d().GetBodyCount() - 1; }  // less the anchor

int PhysicsSystem::contactCount() const {
  int n = 0;
  for (const b2Contact* c = world_->box2d().GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) ++n;
  return n;
}

// Includes the joints the world makes to hold frozen position axes: one body with FreezePositionX
// adds 1 without any joint component.
int PhysicsSystem::jointCount() const { return world_->box2d().GetJointCount(); }

int PhysicsSystem::awakeBodyCount() const { return world_->awakeBodyCount(); }

namespace detail {
// world() has no const twin; nothing here changes the world.
const b2World& NativeWorld(const PhysicsSystem& physics) { return const_cast<PhysicsSystem&>(physics).world().box2d(); }
}  // namespace detail

void RegisterPhysicsComponents() {
  RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                 {"Kinematic", RigidbodyType2D::Kinematic},
                                 {"Static", RigidbodyType2D::Static}});
  RegisterEnum<RigidbodyConstraints2D>({{"None", RigidbodyConstraints2D::None},
                                        {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                                        {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                                        {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                                        {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                                        {"FreezeAll", RigidbodyConstraints2D::FreezeAll}});
  RegisterEnum<CollisionDetectionMode2D>(
      {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}});
  RegisterComponent<Rigidbody2D>("Rigidbody2D");
  RegisterComponent<BoxCollider2D>("BoxCollider2D");
  RegisterComponent<HingeJoint2D>("HingeJoint2D");
  RegisterComponent<SpringJoint2D>("SpringJoint2D");
  RegisterComponent<DistanceJoint2D>("DistanceJoint2D");
}

PhysicsSystem& InstallPhysics(Context& ctx) {
  RegisterPhysicsComponents();
  // A repeated call returns the existing system and does not read the layer file again.
  if (PhysicsSystem* existing = PhysicsSystem::Of(ctx)) return *existing;
  PhysicsSystem& sys = ctx.AddSystem<PhysicsSystem>(ctx);
  std::string path = ctx.dataDir() + "/physics/layers.json";
  std::error_code ec;
  // The error_code overload returns false on a file system error instead of throwing. Without the
  // file, the world keeps its initial masks, in which all layers collide.
  if (std::filesystem::exists(path, ec)) sys.LoadLayerSettings(path);
  return sys;
}

}  // namespace engine
