/*
 * Keeps the settings of a 2D rigid body and passes them to a Box2D body managed by the physics
 * world. Awake asks the world to create the body and OnDestroy to destroy it; while world_ and
 * body_ are null, settings wait in fields and getters fall back on stored values or the Transform.
 * Pose changes are written to the Transform and then synced to the body, while velocities and
 * forces go straight to the body. Numeric input is checked first, and a refused value logs a
 * warning and changes nothing.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics_system.h"
#include "engine/serialize.h"
#include "physics_world.h"

namespace engine {

using detail::FromB2;
using detail::ToB2;

Rigidbody2D::Rigidbody2D() { SetTicks(0); }
Rigidbody2D::~Rigidbody2D() = default;

// Velocities and pending move targets are not listed, so only the settings are reflected.
void Rigidbody2D::Reflect(Fields<Rigidbody2D>& f) {
  f("bodyType", &Rigidbody2D::bodyType_);
  f("simulated", &Rigidbody2D::simulated_);
  f("useAutoMass", &Rigidbody2D::useAutoMass_);
  f("mass", &Rigidbody2D::mass_);
  f("linearDrag", &Rigidbody2D::linearDrag_);
  f("angularDrag", &Rigidbody2D::angularDrag_);
  f("gravityScale", &Rigidbody2D::gravityScale_);
  f("constraints", &Rigidbody2D::constraints_);
  f("collisionDetection", &Rigidbody2D::collisionDetection_);
}

bool Rigidbody2D::CheckFinite(Vec2 v, const char* what) const {
  if (detail::InRange(v)) return true;
  Log::Warning(std::string("Ignored a non-finite or huge ") + what + " for the Rigidbody2D of '" + gameObject().name() +
               "'");
  return false;
}

bool Rigidbody2D::CheckFinite(float v, const char* what) const {
  if (detail::InRange(v)) return true;
  Log::Warning(std::string("Ignored a non-finite or huge ") + what + " for the Rigidbody2D of '" + gameObject().name() +
               "'");
  return false;
}

// Positions are held to the world's own limit, not to the general range that CheckFinite uses.
bool Rigidbody2D::CheckPosition(Vec2 p, const char* what) const {
  if (detail::InRange(p, detail::kWorldLimit)) return true;
  Log::Warning(std::string("Ignored the ") + what + " (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
               ") for the Rigidbody2D of '" + gameObject().name() + "': the physics world ends at 1e6");
  return false;
}

// ---------- lifecycle ----------

void Rigidbody2D::Awake() {
  // Without a physics system no body is requested. That is why the other methods test world_ or
  // body_ before use.
  PhysicsSystem* sys = PhysicsSystem::Of(gameObject().context());
  if (!sys) {
    Log::Error("Rigidbody2D on '" + gameObject().name() +
               "': physics is not installed (InstallPhysics); it does nothing");
    return;
  }
  sys->world().CreateBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (world_) world_->SetBodyLive(*this, true);
}

// Disabling keeps the body; only OnDestroy asks for its destruction.
void Rigidbody2D::OnDisable() {
  if (world_) world_->SetBodyLive(*this, false);
}

void Rigidbody2D::OnDestroy() {
  if (world_) world_->DestroyBody(*this);
}

// ---------- settings ----------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (world_) world_->UpdateBodyEnabled(*this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (world_) world_->ApplyMass(*this);
}

// Box2D reports a mass of 0 for static and kinematic bodies, so for these the stored setting is
// returned. A dynamic body gives its actual mass, which can differ from mass_.
float Rigidbody2D::mass() const {
  if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float m) {
  // Zero is refused here, unlike drag, where a negative value is raised to zero.
  if (!detail::InRange(m) || m <= 0) {
    Log::Warning("Ignored the mass " + std::to_string(m) + " for '" + gameObject().name() +
                 "': a mass is a positive number");
    return;
  }
  mass_ = m;
  if (world_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  if (!CheckFinite(drag, "drag")) return;
  // A drag of -2 becomes 0, since negative damping would speed the body up.
  linearDrag_ = std::max(drag, 0.0f);
  if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!CheckFinite(drag, "angular drag")) return;
  angularDrag_ = std::max(drag, 0.0f);
  if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!CheckFinite(scale, "gravity scale")) return;
  gravityScale_ = scale;
  if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  constraints_ = c;
  if (world_) world_->ApplyBodySettings(*this);
}

// Changes only the rotation flag, so position constraints already set stay as they are.
void Rigidbody2D::SetFreezeRotation(bool on) {
  int v = static_cast<int>(constraints_);
  v = on ? v | static_cast<int>(RigidbodyConstraints2D::FreezeRotation)
         : v & ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
  SetConstraints(static_cast<RigidbodyConstraints2D>(v));
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  if (world_) world_->ApplyBodySettings(*this);
}

// ---------- pose ----------

Vec2 Rigidbody2D::position() const {
  if (!body_) return Vec2(transform().position());
  // Syncing first lets the result reflect a Transform moved since the last sync. The sync needs a
  // mutable component, hence the cast in a const getter.
  world_->SyncBody(const_cast<Rigidbody2D&>(*this));
  return FromB2(body_->GetPosition());
}

void Rigidbody2D::SetPosition(Vec2 p) {
  if (!CheckPosition(p, "position")) return;
  // The body has no depth, so the object's z is carried over. The Transform must be written before
  // SyncBody, or the body would be synced to the old pose.
  Vec3 cur = transform().position();
  transform().SetPosition(Vec3(p.x, p.y, cur.z));
  if (world_) world_->SyncBody(*this);
}

float Rigidbody2D::rotation() const {
  if (!body_) return transform().rotation();
  world_->SyncBody(const_cast<Rigidbody2D&>(*this));
  // Box2D works in radians, and a mirrored body turns the opposite way: 0.5236 rad reads as 30
  // degrees, or -30 when mirrored_ is set.
  float a = body_->GetAngle() * kRad2Deg;
  return mirrored_ ? -a : a;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!CheckFinite(degrees, "rotation")) return;
  transform().SetRotation(degrees);
  if (world_) world_->SyncBody(*this);
}

// Only records the target and asks the world for the move; the pose does not change here. Position
// and rotation have separate flags, so both can be pending, and a newer target replaces the older
// one.
void Rigidbody2D::MovePosition(Vec2 target) {
  if (!CheckPosition(target, "move target")) return;
  if (!world_) return;
  moveTarget_ = target;
  moveLinear_ = true;
  world_->RequestMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!CheckFinite(degrees, "move rotation")) return;
  if (!world_) return;
  moveAngle_ = degrees;
  moveAngular_ = true;
  world_->RequestMove(*this);
}

// ---------- motion ----------

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : initialVelocity_; }

// Before the body exists the value is kept in initialVelocity_, which velocity() reads back.
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!CheckFinite(v, "velocity")) return;
  if (body_)
    body_->SetLinearVelocity(ToB2(v));
  else
    initialVelocity_ = v;
}

// In the transform's sense of turning, like rotation().
float Rigidbody2D::angularVelocity() const {
  if (!body_) return initialAngularVelocity_;
  float w = body_->GetAngularVelocity() * kRad2Deg;
  return mirrored_ ? -w : w;
}

// Uses the same sign flip as angularVelocity(), so a value reads back as set: 90 on a mirrored
// body is stored as -1.5708 rad/s and returned as 90.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!CheckFinite(degreesPerSecond, "angular velocity")) return;
  if (body_)
    body_->SetAngularVelocity((mirrored_ ? -degreesPerSecond : degreesPerSecond) * kDeg2Rad);
  else
    initialAngularVelocity_ = degreesPerSecond;
}

// Without a body a force is dropped, not kept for later as a velocity is. An impulse changes the
// velocity at once, while a force acts over the next step; the true argument wakes a sleeping
// body, which would otherwise ignore both.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!CheckFinite(force, "force") || !body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

// Force and point are both in world space, so mirroring needs no sign change here, unlike in
// AddTorque.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!CheckFinite(force, "force") || !CheckPosition(worldPoint, "force position") || !body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!CheckFinite(torque, "torque") || !body_) return;
  if (mirrored_) torque = -torque;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

// Adds the body's turning to its linear velocity: at 2 rad/s, a point 3 units right of the centre
// of mass moves 6 units per second upward on top of it. A point out of range gets the plain
// velocity.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  if (!body_ || !detail::InRange(worldPoint, detail::kWorldLimit)) return velocity();
  return FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

// Box2D zeroes the velocities and pending forces of a body put to sleep, so WakeUp does not resume
// the old motion.
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsSimulating() const { return body_ && body_->IsEnabled(); }

}  // namespace engine
