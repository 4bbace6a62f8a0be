/*
 * Runs a pooled arrow from launch to impact. Init clears what the last flight left behind, Update
 * then moves the arrow each frame, and the first accepted hit ends the flight. After a hit on
 * scenery Update counts the time until the arrow goes back to the pool; after a hit on a figure it
 * stays attached and that timer does not run.
 */
#include "weapons/ArrowBullet.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/serialize.h"
#include "engine/time.h"

namespace game {
namespace {
constexpr float kFlightScale = 3;
}  // namespace

void ArrowBullet::Reflect(engine::Fields<ArrowBullet>& f) {
  ReflectBase(f);
  f("speed", &ArrowBullet::speed);
  f("spriteBullet", &ArrowBullet::spriteBullet);
  f("cl", &ArrowBullet::cl);
  f("rb", &ArrowBullet::rb);
}

void ArrowBullet::Init(engine::Vec3 start, engine::Vec3 dir, float dmg, float rotation, float spd) {
  isCollider = false;
  isDestroy = false;
  timeDestroy = 0;
  if (engine::Collider2D* c = cl.Get()) c->SetEnabled(true);
  if (engine::Rigidbody2D* body = rb.Get()) {
    // OnHit leaves the body kinematic and the collider off, so both are restored for each launch.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // A reused arrow was frozen where it last stuck.
    body->SetConstraints(engine::RigidbodyConstraints2D::None);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
  transform().SetLocalScale({kFlightScale, kFlightScale, kFlightScale});
  transform().SetPositionAndRotation(start, rotation);
  speed = spd;
  direction = dir;
  damage = dmg;
  gameObject().SetActive(true);
}

void ArrowBullet::Update() {
  if (!isCollider) {
    // The step follows the arrow's own right axis, so the rotation given to Init sets the heading.
    Fly(transform().right() * (speed * engine::Time::deltaTime()));
    return;
  }
  if (!isDestroy) return;
  timeDestroy += engine::Time::deltaTime();
  if (timeDestroy > kStuckSeconds) ReturnToPool();
}

void ArrowBullet::OnHit(engine::GameObject& other, engine::Vec2 /*point*/) {
  // Further contacts are ignored until the next Init, so an arrow touching two objects keeps to
  // the first.
  if (isCollider || !gameObject().activeInHierarchy()) return;
  timeDestroy = 0;
  isCollider = true;
  if (engine::Collider2D* c = cl.Get()) c->SetEnabled(false);
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // At rest, so it rides along with whatever it is parented to.
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
  if (other.CompareTag("People")) {
    transform().SetParent(&other.transform(), true);
    return;
  }
  isDestroy = true;
  if (engine::Rigidbody2D* body = rb.Get()) body->SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
}

}  // namespace game
