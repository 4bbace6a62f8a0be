/*
 * Reduces an engine collision to a ContactInfo, picks a handler by the other object's tag, and
 * turns speed or the weapon's own values into calls on the part's UtilityDamage. Handlers report
 * damage first, then the effect, then a push where there is one; a melee element goes ahead of
 * them. The handlers read the references without searching, so OnContact must have run Lookup
 * before them. AddDamageStay is a separate entry for lasting contact and does its own Lookup.
 */
#include "objects/UtilityCollision.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/serialize.h"
#include "objects/DamageSources.h"
#include "objects/Utility.h"
#include "objects/UtilityDamage.h"

namespace game {
namespace {

constexpr float kMaxImpactDamage = 100;
constexpr float kMeleeMinDamage = 10;
constexpr float kObjectMinDamage = 15;
constexpr float kBladePush = 12.5f;
constexpr float kStayPush = 2.5f;
constexpr float kStayDamageRate = 0.1f;
constexpr float kMaxSpeedAfterPush = 10;
constexpr float kTinyLength = 0.00001f;

// A length near zero gives the zero vector instead of a division that would blow up, so callers
// may receive a direction without length.
engine::Vec3 Unit(engine::Vec2 v) {
  float len = v.Magnitude();
  return len <= kTinyLength ? engine::Vec3{} : engine::Vec3{v.x / len, v.y / len, 0};
}

template <class T>
T* SourceOf(engine::GameObject* other) {
  // Searching the parents lets the collider sit on a child of the weapon that implements the
  // interface.
  return other ? other->GetComponentInParent<T>() : nullptr;
}

// Where the hitting thing is: the object carrying its source, else the other collider's.
template <class T>
engine::Vec3 PositionOf(T* source, engine::GameObject* other) {
  // The source interfaces are not components themselves, so this casts across to the component
  // side of the same object. A null source fails the cast and falls through to the other object,
  // which must not be null.
  if (auto* c = dynamic_cast<engine::Component*>(source)) return c->transform().position();
  return other->transform().position();
}

// Where a bullet or a blade struck: the contact's first point, on the part. The hitting thing's
// own position lies off the part (a projectile's is its tail, a sword's the middle of its
// blade), too far for the wound to show there. Without a point, that position.
engine::Vec3 StruckAt(const ContactInfo& contact, engine::Vec3 fallback) {
  if (contact.points.empty()) return fallback;
  return {contact.points[0].point.x, contact.points[0].point.y, 0};
}

}  // namespace

ContactInfo ContactInfo::From(const engine::Collision2D& collision) {
  ContactInfo info;
  info.other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
  info.relativeVelocity = collision.relativeVelocity;
  // The span views the collision's own contacts without copying them, so a ContactInfo must not
  // outlive the collision. The count is clamped to 0 to 2 before the cast, as a negative one would
  // become a huge size.
  info.points = std::span<const engine::ContactPoint2D>(
      collision.contacts, static_cast<std::size_t>(std::clamp(collision.contactCount, 0, 2)));
  return info;
}

void UtilityCollision::Reflect(engine::Fields<UtilityCollision>& f) {
  f("maximusDamagePoint", &UtilityCollision::maximusDamagePoint);
  f("minximusForcetoAttack", &UtilityCollision::minximusForcetoAttack);
}

void UtilityCollision::Start() { Lookup(); }

// Searches again whenever a reference reads as none. The result speaks only for the damage
// receiver: a part without a Utility still takes damage, and OnContact then treats it as not
// moving.
bool UtilityCollision::Lookup() {
  if (!UtilityDamage) UtilityDamage = gameObject().GetComponent<game::UtilityDamage>();
  if (!Utility) Utility = gameObject().GetComponentInParent<game::Utility>();
  return static_cast<bool>(UtilityDamage);
}

float UtilityCollision::CaculateDamageFromCollision(engine::Vec2 relativeVelocity) {
  return std::min(relativeVelocity.Magnitude(), kMaxImpactDamage);
}

void UtilityCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
  OnContact(ContactInfo::From(collision));
}

void UtilityCollision::OnContact(const ContactInfo& contact) {
  if (!contact.other || !Lookup()) return;
  if (game::Utility* u = Utility.Get(); u && u->IsMovement) return;
  const engine::GameObject& other = *contact.other;
  if (other.CompareTag("Bullet"))
    BulletHandle(contact);
  else if (other.CompareTag("Melee"))
    MeleeHandle(contact);
  else if (other.CompareTag("Object"))
    BlockHandle(contact);
  else if (other.CompareTag("Melee-Dart"))
    SwardHandle(contact);
}

// Each call below re-reads the receiver: a part that a hit destroys reads as none afterwards.
void UtilityCollision::BulletHandle(const ContactInfo& contact) {
  auto* bullet = SourceOf<BulletDamageSource>(contact.other);
  if (!bullet) return;
  const float sizeEffect = bullet->BulletSizeEffect();
  const engine::Vec3 dir = bullet->BulletDirection() * sizeEffect;
  const float force = contact.relativeVelocity.Magnitude();
  const engine::Vec3 push = dir * force;
  // A weak push gets the larger scale. With a size effect of 1 and a unit direction, speed 12
  // gives a push of length 12 and scale 10, while speed 0.4 gives length 0.4 and scale 35. The
  // size effect counts in both the push and the scale.
  const float forceScale = push.Magnitude() < 0.5f ? 35 * sizeEffect : 10 * sizeEffect;
  const engine::Vec3 at = StruckAt(contact, PositionOf(bullet, contact.other));
  if (auto* r = UtilityDamage.Get()) r->CaculateDamage(bullet->BulletDamage(), dir, at, force);
  if (auto* r = UtilityDamage.Get()) r->CaculateEffect(dir);
  if (auto* r = UtilityDamage.Get()) r->AddForce(push, forceScale, kMaxSpeedAfterPush);
}

void UtilityCollision::MeleeHandle(const ContactInfo& contact) {
  const float damage = CaculateDamageFromCollision(contact.relativeVelocity);
  // Too slow a blow ends here, before the element is passed on, so a resting blade transfers
  // nothing.
  if (damage < kMeleeMinDamage) return;
  const engine::Vec3 dir = Unit(contact.relativeVelocity);
  auto* melee = SourceOf<MeleeDamageSource>(contact.other);
  // The source is optional here: an object tagged "Melee" without one still hurts by its speed,
  // but carries no element.
  if (melee && melee->MeleeHitParticle() != ParticleType::None)
    if (auto* r = UtilityDamage.Get()) r->AddParticle(melee->MeleeHitParticle(), melee->MeleeHitDamage());
  const engine::Vec3 at = StruckAt(contact, PositionOf(melee, contact.other));
  // Damage is capped while the force is the raw speed: an impact at 130 reports damage 100 and
  // force 130.
  if (auto* r = UtilityDamage.Get()) r->CaculateDamage(damage, dir, at, contact.relativeVelocity.Magnitude());
  if (auto* r = UtilityDamage.Get()) r->CaculateEffect(dir);
  if (auto* r = UtilityDamage.Get()) r->AddForce(dir, kBladePush, kMaxSpeedAfterPush);
}

void UtilityCollision::BlockHandle(const ContactInfo& contact) {
  const float damage = CaculateDamageFromCollision(contact.relativeVelocity);
  if (damage < kObjectMinDamage) return;
  // A negative limit from data is raised to zero before the cast, since it would otherwise become
  // a huge count. The default limit of 5 with two contact points gives two passes.
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(maximusDamagePoint, 0)), contact.points.size());
  for (std::size_t i = 0; i < n; ++i) {
    const engine::ContactPoint2D& p = contact.points[i];
    const float force = p.relativeVelocity.Magnitude();
    // The test is strict, so with the default threshold a point at exactly 15 is skipped, although
    // a contact speed of 15 passes the check above.
    if (!(force > minximusForcetoAttack)) continue;
    const engine::Vec3 dir = Unit(p.relativeVelocity);
    // The damage comes from the whole contact's speed and is reported once for each point that
    // qualifies: two such points at a contact speed of 20 report 20 twice.
    if (auto* r = UtilityDamage.Get()) r->CaculateDamage(damage, dir, engine::Vec3{p.point.x, p.point.y, 0}, force);
    if (auto* r = UtilityDamage.Get()) r->CaculateEffect(-dir);
  }
}

void UtilityCollision::SwardHandle(const ContactInfo& contact) {
  auto* melee = SourceOf<MeleeDamageSource>(contact.other);
  // Damage comes from the blade itself here, so without a source there is nothing to apply.
  if (!melee) return;
  const engine::Vec3 dir = Unit(contact.relativeVelocity);
  // Damage and effect get the direction against the blade's motion, while the push below follows
  // it. This overload carries no contact point or force.
  if (auto* r = UtilityDamage.Get()) r->CaculateDamage(melee->MeleeHitDamage(), -dir);
  if (auto* r = UtilityDamage.Get()) r->CaculateEffect(-dir);
  if (auto* r = UtilityDamage.Get()) r->AddForce(dir, kBladePush, kMaxSpeedAfterPush);
}

void UtilityCollision::AddDamageStay(const engine::Collision2D& contact, float damage) {
  AddDamageStay(contact.relativeVelocity, damage);
}

void UtilityCollision::AddDamageStay(engine::Vec2 relativeVelocity, float damage) {
  if (!Lookup()) return;
  const engine::Vec3 dir = Unit(relativeVelocity);
  // One call passes on a tenth of the damage, since contact repeats: a damage of 20 reports 2 per
  // call.
  if (auto* r = UtilityDamage.Get()) r->CaculateDamage(damage * kStayDamageRate, dir);
  if (auto* r = UtilityDamage.Get()) r->CaculateEffect(-dir);
  if (auto* r = UtilityDamage.Get()) r->AddForce(-dir, kStayPush, kMaxSpeedAfterPush);
}

void UtilityCollision::Selection() {
  // The result is ignored because it tells of the damage receiver, while selecting needs only the
  // Utility.
  Lookup();
  if (game::Utility* u = Utility.Get()) u->Selection(true);
}

void UtilityCollision::UnSelection() {
  Lookup();
  if (game::Utility* u = Utility.Get()) u->Selection(false);
}

}  // namespace game
