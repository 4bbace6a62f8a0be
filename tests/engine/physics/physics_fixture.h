/*
 * Gives each physics test its own engine context and a log of the contact callbacks an object
 * receives. A test builds its scene from static and dynamic boxes, adds a ContactLog to an object
 * of interest, advances the context in fixed frames of 0.02 seconds, and then reads transforms,
 * bodies and log entries. Callbacks arrive while frames run, so a log has to be added before the
 * frames whose contacts it should hold.
 */
#pragma once
// A fresh context with physics, and helpers that build boxes the way scene data would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

using namespace engine;

class PhysicsTest : public ::testing::Test {
 protected:
  // The log is cleared after physics is installed, so tests that count warnings or errors start
  // from zero.
  PhysicsTest() : physics(InstallPhysics(ctx)) { Log::Clear(); }

  // A static box (a collider without a body).
  GameObject* Ground(Vec2 center = {0, -0.5f}, Vec2 size = {40, 1}, const std::string& name = "Ground") {
    // With the default centre and size the top face lies at y = 0, so a resting unit box has its
    // centre at 0.5.
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(Vec3(center.x, center.y, 0));
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
  }
  // A box with a body; the collider comes first, as it may in data.
  GameObject* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1},
                  RigidbodyType2D type = RigidbodyType2D::Dynamic, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(Vec3(pos.x, pos.y, 0));
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    o->AddComponent<Rigidbody2D>()->SetBodyType(type);
    return o;
  }
  static Rigidbody2D* Rb(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }
  static BoxCollider2D* Col(GameObject* o) { return o->GetComponent<BoxCollider2D>(); }
  void Run(int frames) { ctx.RunFrames(frames, 0.02f); }

  // Must stay declared before physics: members are built in this order, and the constructor passes
  // ctx to InstallPhysics.
  Context ctx;
  PhysicsSystem& physics;
};

// Writes every contact callback it receives, with what it saw.
class ContactLog : public Behaviour {
 public:
  // Holds copies of the name and the points, so an entry stays readable after the callback has
  // returned or the other object is gone.
  struct Entry {
    std::string what;   // "CollisionEnter", "TriggerExit", ...
    std::string other;  // the other collider's object
    Vec2 relativeVelocity;
    int contactCount = 0;
    std::vector<ContactPoint2D> points;
  };
  std::vector<Entry> entries;
  // Optional hook for acting from inside an enter callback. For a trigger the collision argument
  // is null and only the collider is passed.
  std::function<void(ContactLog&, const Collision2D*, Collider2D*)> onEnter;

  int Count(const std::string& what) const {
    int n = 0;
    for (auto& e : entries) n += e.what == what;
    return n;
  }
  // Null if nothing matches. The pointer leads into entries, so a later callback that appends may
  // leave it dangling.
  const Entry* First(const std::string& what) const {
    for (auto& e : entries)
      if (e.what == what) return &e;
    return nullptr;
  }

  void OnCollisionEnter2D(const Collision2D& c) override {
    // Noted before the hook runs, so the hook already finds this contact in entries.
    Note("CollisionEnter", c);
    if (onEnter) onEnter(*this, &c, c.collider);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter2D(Collider2D* other) override {
    NoteTrigger("TriggerEnter", other);
    if (onEnter) onEnter(*this, nullptr, other);
  }
  void OnTriggerStay2D(Collider2D* other) override { NoteTrigger("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D* other) override { NoteTrigger("TriggerExit", other); }

 private:
  void Note(const char* what, const Collision2D& c) {
    Entry e{what, c.collider ? c.collider->gameObject().name() : "?", c.relativeVelocity, c.contactCount, {}};
    // Only the first contactCount elements of contacts are read.
    for (int i = 0; i < c.contactCount; ++i) e.points.push_back(c.contacts[i]);
    entries.push_back(e);
  }
  void NoteTrigger(const char* what, Collider2D* other) {
    // A trigger reports no velocity or points, so those fields stay zero and empty.
    entries.push_back({what, other ? other->gameObject().name() : "?", {}, 0, {}});
  }
};

}  // namespace physics_test
