// Physics2D: the current context's physics system, or nothing (with one warning) without one.
#include "engine/physics/physics2d.h"

#include "engine/context.h"
#include "engine/log.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {
// Looks the system up afresh on each call, so the answer follows whichever context is current.
// Callers must handle null.
PhysicsSystem* Current() {
  Context* ctx = Context::TryCurrent();
  PhysicsSystem* sys = ctx ? PhysicsSystem::Of(*ctx) : nullptr;
  if (!sys) {
    // Shared by all contexts: after the first warning, later calls without a system stay silent,
    // even from another context.
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log::Warning("Physics2D was used without a physics system (InstallPhysics); it finds nothing");
    }
  }
  return sys;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  PhysicsSystem* s = Current();
  // Without a system the caller gets a default-constructed hit, the same type as a real result, so
  // no separate error path is needed.
  return s ? s->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  PhysicsSystem* s = Current();
  return s ? s->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::ColliderCast(const Collider2D& collider, Vec2 translation) {
  PhysicsSystem* s = Current();
  return s ? s->ColliderCast(collider, translation) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  PhysicsSystem* s = Current();
  return s ? s->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  PhysicsSystem* s = Current();
  return s ? s->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  // Without a system the request is dropped, not kept for a system installed later; the other
  // setters here behave the same way.
  if (PhysicsSystem* s = Current()) s->IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
  PhysicsSystem* s = Current();
  // False can mean that the pair is not ignored or that there is no system to ask.
  return s && s->GetIgnoreCollision(a, b);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsSystem* s = Current()) s->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* s = Current();
  return s && s->GetIgnoreLayerCollision(layerA, layerB);
}

Vec2 Physics2D::gravity() {
  PhysicsSystem* s = Current();
  // Without a system this is a default Vec2, not the gravity a new system would start with.
  return s ? s->gravity() : Vec2();
}

void Physics2D::SetGravity(Vec2 g) {
  if (PhysicsSystem* s = Current()) s->SetGravity(g);
}

bool Physics2D::queriesHitTriggers() {
  PhysicsSystem* s = Current();
  // Reads a public field of the system directly, so a change made there shows here at once.
  return s && s->queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool on) {
  if (PhysicsSystem* s = Current()) s->queriesHitTriggers = on;
}

void Physics2D::SetSortingOrderProvider(std::function<int(const GameObject&)> provider) {
  // The provider is moved into the call, which spares a copy of the function and whatever it
  // captured; it belongs to the current system, not to Physics2D.
  if (PhysicsSystem* s = Current()) s->SetSortingOrderProvider(std::move(provider));
}

void Physics2D::SyncTransforms() {
  if (PhysicsSystem* s = Current()) s->SyncTransforms();
}

}  // namespace engine
