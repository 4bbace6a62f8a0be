#pragma once
// What a behaviour receives in OnCollisionEnter2D / Stay2D / Exit2D. The record lives only
// for the call: copy what you keep, and keep Refs, not these pointers, across frames.
//
// Seen from the receiving side, as phone engines name it: `collider` is the OTHER collider
// and `otherCollider` is the receiver's own; `rigidbody` / `otherRigidbody` likewise.
// `gameObject` and `transform` are the other side's body object when it has a rigid body,
// else the other collider's object.
#include "engine/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;             // world position of the contact
  Vec2 normal;            // unit, pointing from the other collider towards this one
  float separation = 0;   // negative while overlapping
  Vec2 relativeVelocity;  // the other side's velocity at the point minus this side's, before the solver
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // this side's collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body (null when static)
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // The other side's velocity minus this side's, before the solver acted on the contact.
  Vec2 relativeVelocity;
  // Box against box touches at up to two points; an exit has none.
  int contactCount = 0;
  ContactPoint2D contacts[2];

  const ContactPoint2D& GetContact(int i) const { return contacts[i < 0 ? 0 : (i > 1 ? 1 : i)]; }
};

}  // namespace engine
