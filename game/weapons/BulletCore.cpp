/*
 * Moves projectiles by casting their collider along each step and turns what the cast meets into a
 * hit. Fly either makes the whole step or stops at the touch and calls Deliver, which lets the
 * struck side answer first and then calls OnHit. Contacts reported by the physics step enter at
 * OnCollisionEnter2D and go straight to OnHit. The shooter's ignored colliders are remembered so
 * that the next shooter's can replace them.
 */
#include "weapons/BulletCore.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/serialize.h"
#include "objects/ObjectLinks.h"
#include "objects/UtilityCollision.h"
#include "spawn/PoolByID.h"

namespace game {

void BulletCore::Reflect(engine::Fields<BulletCore>& f) { ReflectBase(f); }

bool BulletCore::IsFarOutside(engine::Vec2 position) {
  const auto& clamp = ObjectLinks::Get().ConvertPosition;
  if (!clamp) return false;
  // The gap to the clamped point is the distance outside: if x = 51 is pulled back to 30, the gap
  // of 21 exceeds 20 and counts as far; from x = 49 it is 19 and does not.
  return (position - clamp(position, 0, 0)).Magnitude() > kFarOutside;
}

engine::Collider2D* BulletCore::Collider() {
  if (!collider_) collider_ = gameObject().GetComponent<engine::Collider2D>();
  return collider_.Get();
}

void BulletCore::IgnoreShooter(const std::vector<engine::Ref<engine::Collider2D>>& colliders) {
  engine::Collider2D* mine = Collider();
  if (!mine || !mine->isInWorld()) return;
  // The old pairs are restored before the new ones are ignored; in the other order, a collider in
  // both lists, as when the same weapon fires again, would end up able to be hit.
  for (const auto& ref : shooter_)
    if (engine::Collider2D* c = ref.Get()) engine::Physics2D::IgnoreCollision(mine, c, false);
  shooter_.clear();
  for (const auto& ref : colliders)
    if (engine::Collider2D* c = ref.Get()) {
      engine::Physics2D::IgnoreCollision(mine, c, true);
      shooter_.push_back(ref);
    }
}

void BulletCore::Fly(engine::Vec3 step) {
  engine::Transform& t = transform();
  engine::Collider2D* c = Collider();
  if (c && c->enabled() && c->isInWorld()) {
    if (engine::RaycastHit2D h = engine::Physics2D::ColliderCast(*c, {step.x, step.y})) {
      // The fraction is the share of the step made before the touch: a step of 0.8 with a fraction
      // of 0.25 moves 0.2, and the rest is dropped.
      t.Translate(step * h.fraction);
      Deliver(*h.collider, h.point, h.normal);
      return;
    }
  }
  t.Translate(step);
  const engine::Vec3 p = t.position();
  if (IsFarOutside({p.x, p.y})) ReturnToPool();
}

// As a contact would bring it: the body part's rules first (they read the relative velocity,
// the other side's minus the part's, before any push), then the projectile's own reaction.
void BulletCore::Deliver(engine::Collider2D& hit, engine::Vec2 point, engine::Vec2 normal) {
  // Held as Refs so that the test before OnHit can tell whether either object went away while the
  // struck side answered.
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::Ref<engine::GameObject> other = &hit.gameObject();
  engine::Rigidbody2D* theirBody = hit.attachedRigidbody();
  engine::Rigidbody2D* myBody = gameObject().GetComponent<engine::Rigidbody2D>();
  const engine::Vec2 mine = myBody ? myBody->velocity() : engine::Vec2{};
  const engine::Vec2 theirs = theirBody ? theirBody->GetPointVelocity(point) : engine::Vec2{};

  UtilityCollision* rules = hit.gameObject().GetComponent<UtilityCollision>();
  // The rules may sit on the collider's own object or on its body's; the collider's own come
  // first.
  if (!rules && theirBody) rules = theirBody->gameObject().GetComponent<UtilityCollision>();
  if (rules && rules->isActiveAndEnabled()) {
    engine::ContactPoint2D cp;
    cp.point = point;
    cp.normal = -normal;  // from the projectile towards the part
    cp.relativeVelocity = mine - theirs;
    ContactInfo info;
    info.other = &gameObject();
    info.relativeVelocity = mine - theirs;
    info.points = std::span<const engine::ContactPoint2D>(&cp, 1);
    rules->OnContact(info);
  } else {
    // Anything else that answers contacts (a bomb a bullet sets off) hears of the hit as a
    // contact would bring it, with the projectile as the other side.
    engine::Collision2D collision;
    collision.collider = Collider();
    collision.otherCollider = &hit;
    collision.rigidbody = myBody;
    collision.otherRigidbody = theirBody;
    collision.gameObject = &gameObject();
    collision.transform = &transform();
    collision.relativeVelocity = mine - theirs;
    collision.contactCount = 1;
    collision.contacts[0].point = point;
    collision.contacts[0].normal = normal;
    collision.contacts[0].relativeVelocity = mine - theirs;
    engine::GameObject* listener = theirBody ? &theirBody->gameObject() : &hit.gameObject();
    for (engine::Component* c : listener->GetComponents<engine::Component>())
      if (c->isActiveAndEnabled()) c->OnCollisionEnter2D(collision);
  }
  // The struck side may already have deactivated this projectile in its answer, and then it must
  // not react as well.
  if (self && other && gameObject().activeInHierarchy()) OnHit(*other, point);
}

void BulletCore::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
  if (!other) return;
  const engine::Vec3 p = transform().position();
  // A contact that carries no points is placed at the projectile's own position.
  OnHit(*other, collision.contactCount > 0 ? collision.contacts[0].point : engine::Vec2{p.x, p.y});
}

void BulletCore::ReturnToPool() {
  if (PoolByID* pool = PoolByID::Instance())
    pool->PushToPool(&gameObject());
  else
    gameObject().SetActive(false);
}

}  // namespace game
