/*
 * Holds what the joint types share: the settings, their checks and the component's life cycle.
 * Setters store a value and call Changed, which has the physics world destroy and rebuild the
 * Box2D joint from the current fields. Awake must find the world first; without it the settings
 * are still stored but no joint is made.
 */
#include "engine/physics/joint2d.h"

#include <algorithm>
#include <string>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_world.h"

namespace engine {

Joint2D::Joint2D() { SetTicks(0); }
Joint2D::~Joint2D() = default;

bool Joint2D::CheckFinite(Vec2 v, const char* what) const {
  if (detail::InRange(v)) return true;
  Log::Warning(std::string("Ignored a non-finite or huge ") + what + " for the " + TypeName() + " of '" +
               gameObject().name() + "'");
  return false;
}

bool Joint2D::CheckFinite(float v, const char* what) const {
  if (detail::InRange(v)) return true;
  Log::Warning(std::string("Ignored a non-finite or huge ") + what + " for the " + TypeName() + " of '" +
               gameObject().name() + "'");
  return false;
}

// Switching off does not rebuild: the values computed last stay in force.
void Joint2D::SetAutoConfigure(bool& flag, bool on) {
  flag = on;
  if (on) Changed();
}

void Joint2D::SetLength(float& length, float value, const char* what) {
  if (!CheckFinite(value, what)) return;
  if (value < 0) {
    Log::Warning(std::string("Ignored a negative ") + what + " for the " + TypeName() + " of '" + gameObject().name() +
                 "'");
    return;
  }
  length = value;
  Changed();
}

void detail::InitDistanceDef(b2DistanceJointDef& def, const detail::JointFrame& frame, float length) {
  def.bodyA = frame.own;
  def.bodyB = frame.connected;
  def.localAnchorA = frame.own->GetLocalPoint(detail::ToB2(frame.worldAnchor));
  def.localAnchorB = frame.connected->GetLocalPoint(detail::ToB2(frame.worldConnectedAnchor));
  // A length of 0 passes SetLength, so it is raised to Box2D's slop here.
  def.length = std::max(length, b2_linearSlop);
  def.collideConnected = frame.collideConnected;
}

void Joint2D::Awake() {
  // Remembers that a body was named, so BuildJoint can tell a destroyed partner (no joint) from
  // none at all (anchored to the world).
  connectedSet_ = connectedBody_.Get() != nullptr;
  PhysicsSystem* sys = PhysicsSystem::Of(gameObject().context());
  if (!sys) {
    Log::Error(std::string(TypeName()) + " on '" + gameObject().name() +
               "': physics is not installed (InstallPhysics); it does nothing");
    return;
  }
  world_ = &sys->world();
}

void Joint2D::OnEnable() {
  // Must come before BuildJoint, which returns early for a joint that is not live.
  live_ = true;
  if (world_) world_->BuildJoint(*this);
}

void Joint2D::OnDisable() {
  live_ = false;
  if (world_) world_->DestroyJoint(*this);
}

void Joint2D::OnDestroy() {
  live_ = false;
  // Harmless after OnDisable: DestroyJoint skips a joint that is already null.
  if (world_) world_->DestroyJoint(*this);
}

void Joint2D::Changed() {
  if (world_ && live_) world_->BuildJoint(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  connectedSet_ = body != nullptr;
  Changed();
}

void Joint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Changed();
}

void Joint2D::SetAnchor(Vec2 a) {
  if (!CheckFinite(a, "anchor")) return;
  anchor_ = a;
  Changed();
}

void Joint2D::SetConnectedAnchor(Vec2 a) {
  if (!CheckFinite(a, "connected anchor")) return;
  // With autoConfigureConnectedAnchor_ on, a rebuild that reaches the anchors overwrites this
  // value.
  connectedAnchor_ = a;
  Changed();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) { SetAutoConfigure(autoConfigureConnectedAnchor_, on); }

}  // namespace engine
