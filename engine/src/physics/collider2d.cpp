/*
 * Holds a collider's settings and passes its lifecycle and accepted changes to the physics world,
 * which builds and destroys the Box2D fixture. Awake registers it, then enabling attaches,
 * disabling detaches and destruction releases it. While world_ is null the setters just store
 * their values, and a later attach reads them.
 */
#include "engine/physics/collider2d.h"

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_world.h"

namespace engine {

Collider2D::Collider2D() { SetTicks(0); }
Collider2D::~Collider2D() = default;

bool Collider2D::CheckFinite(Vec2 v, const char* what) const {
  if (detail::InRange(v)) return true;
  Log::Warning(std::string("Ignored a non-finite or huge ") + what + " for the collider of '" + gameObject().name() +
               "'");
  return false;
}

void Collider2D::Awake() {
  PhysicsSystem* sys = PhysicsSystem::Of(gameObject().context());
  if (!sys) {
    Log::Error(std::string(TypeName()) + " on '" + gameObject().name() +
               "': physics is not installed (InstallPhysics); it does nothing");
    return;
  }
  // This sets world_ and gives the collider its slot; AttachCollider does nothing without a slot.
  sys->world().RegisterCollider(*this);
}

void Collider2D::OnEnable() {
  // There may be no fixture yet afterwards: if the rigidbody has no body so far, the collider
  // waits for it.
  if (world_) world_->AttachCollider(*this);
}

void Collider2D::OnDisable() {
  // DetachCollider leaves live_ alone, so it is cleared here, before the fixture's contacts end.
  live_ = false;
  if (world_) world_->DetachCollider(*this);
}

void Collider2D::OnDestroy() {
  if (world_) world_->ReleaseCollider(*this);
}

void Collider2D::ShapeChanged() {
  if (world_) world_->ReshapeCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  // A rebuild ends and restarts the contacts, so setting the same value must not cause one.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A contact changes kind (collision or trigger): the old one ends, a new one begins.
  if (world_) world_->RebuildCollider(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (!CheckFinite(offset, "offset")) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  if (!detail::InRange(density) || density < 0) {
    Log::Warning("Ignored the density " + std::to_string(density) + " for the collider of '" + gameObject().name() +
                 "'");
    return;
  }
  density_ = density;
  // The body's mass is worked out again only if the fixture's density really differs.
  if (world_) world_->ApplyMaterial(*this);
}

void Collider2D::SetFriction(float friction) {
  if (!detail::InRange(friction) || friction < 0) {
    Log::Warning("Ignored the friction " + std::to_string(friction) + " for the collider of '" + gameObject().name() +
                 "'");
    return;
  }
  friction_ = friction;
  if (world_) world_->ApplyMaterial(*this);
}

void Collider2D::SetBounciness(float bounciness) {
  if (!detail::InRange(bounciness) || bounciness < 0) {
    Log::Warning("Ignored the bounciness " + std::to_string(bounciness) + " for the collider of '" +
                 gameObject().name() + "'");
    return;
  }
  bounciness_ = bounciness;
  if (world_) world_->ApplyMaterial(*this);
}

Rect Collider2D::bounds() const {
  if (!fixture_) return {};
  const b2Body* body = fixture_->GetBody();
  b2AABB box;
  fixture_->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
  // Corners become a corner and a size: (1, 2) to (4, 6) gives x 1, y 2, width 3, height 4.
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  if (!fixture_ || !detail::InRange(point, detail::kWorldLimit)) return false;
  if (world_) world_->SyncTransforms();
  // fixture_ is read again because the sync comes between the first check and its use.
  return fixture_ && fixture_->TestPoint(detail::ToB2(point));
}

namespace {
void CollectBehaviours(const GameObject& o, std::vector<Component*>& out) {
  for (const auto& c : o.components())
    if (c && dynamic_cast<const Behaviour*>(c.get())) out.push_back(c.get());
}
}  // namespace

// Returns the behaviours that receive this collider's contacts, its own object's first and then
// its rigidbody's. The list is rebuilt only when either object's component version or the
// rigidbody's object has changed.
const std::vector<Component*>& Collider2D::LookUpReceivers() {
  receiverEpoch_ = GameObject::componentsEpoch();
  receiverRb_ = attachedRb_;
  const GameObject& o = gameObject();
  // r stays null when the rigidbody sits on the same object, or its behaviours would be listed
  // twice.
  const GameObject* r = attachedRb_ && &attachedRb_->gameObject() != &o ? &attachedRb_->gameObject() : nullptr;
  if (receiversMade_ && o.componentsVersion() == receiverVersion_ && r == receiverRbObject_ &&
      (!r || r->componentsVersion() == receiverVersionRb_))
    return receivers_;
  receiversMade_ = true;
  receiverVersion_ = o.componentsVersion();
  receiverVersionRb_ = r ? r->componentsVersion() : 0;
  receiverRbObject_ = r;
  receivers_.clear();
  CollectBehaviours(o, receivers_);
  if (r) CollectBehaviours(*r, receivers_);
  receiverStays_ = 0;
  // Joins the stay hooks of all receivers, so one value tells whether any of them has a given
  // hook.
  for (const Component* c : receivers_) receiverStays_ |= c->stayHooks();
  return receivers_;
}

}  // namespace engine
