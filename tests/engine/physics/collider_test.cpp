// Colliders follow their object: scale, offset, mirror, child placement, the body they belong
// to, enabling and the trigger flag.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Colliders = PhysicsTest;

bool Hits(Vec2 p, const Collider2D* c) {
  for (Collider2D* h : Physics2D::OverlapPointAll(p))
    if (h == c) return true;
  return false;
}

TEST_F(Colliders, ScaleOffsetAndMirrorShapeTheBox) {
  GameObject* o = GameObject::Create("Box");
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetOffset({1, 0});
  EXPECT_TRUE(Hits({1.4f, 0}, box));
  EXPECT_FALSE(Hits({0.4f, 0}, box));
  o->transform().SetLocalScale(Vec3(2, 1, 1));  // offset and size scale with the object
  EXPECT_TRUE(Hits({2.9f, 0}, box));
  EXPECT_FALSE(Hits({0.9f, 0}, box));
  o->transform().SetLocalMirrored(true);  // the offset flips to the other side
  EXPECT_TRUE(Hits({-2.9f, 0}, box));
  EXPECT_FALSE(Hits({2.9f, 0}, box));
  o->transform().SetLocalMirrored(false);
  o->transform().SetRotation(90);
  EXPECT_TRUE(Hits({0, 2.9f}, box));
  Rect b = box->bounds();
  EXPECT_NEAR(b.y + b.height, 3, 0.02f);
  // A box shrunk to nothing is still a tiny box, and grows back.
  box->SetSize({0, 0});
  EXPECT_FALSE(Hits({0, 2.1f}, box));
  EXPECT_TRUE(Hits({0, 2}, box));
  box->SetSize({1, 1});
  EXPECT_TRUE(Hits({0, 2.9f}, box));
}

TEST_F(Colliders, AShrinkingBodyKeepsItsContacts) {
  Ground();
  GameObject* box = Box("Box", {0, 0.5f}, {2, 1});
  auto* log = box->AddComponent<ContactLog>();
  Run(10);
  ASSERT_EQ(log->Count("CollisionEnter"), 1);
  for (int i = 1; i <= 40; ++i) {
    box->transform().SetLocalScale(Vec3(1 - static_cast<float>(i) * 0.02f, 1, 1));  // a tween to 0.2 wide
    Run(1);
  }
  EXPECT_EQ(log->Count("CollisionExit"), 0);
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
  EXPECT_NEAR(Col(box)->bounds().width, 0.4f + 0.02f, 0.01f);  // Box2D keeps a thin skin around shapes
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST_F(Colliders, ChildCollidersMoveWithTheirBodyAndWithTheirOwnTransform) {
  GameObject* body = Box("Body", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject* child = GameObject::Create("Child", &body->transform());
  child->transform().SetLocalPosition(Vec3(3, 0, 0));
  auto* c = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(c->attachedRigidbody(), Rb(body));
  EXPECT_EQ(Rb(body)->attachedColliders().size(), 2u);
  Rb(body)->SetAngularVelocity(90);
  Run(50);  // a quarter turn in a second
  EXPECT_TRUE(Hits({0, 3}, c));
  child->transform().SetLocalPosition(Vec3(5, 0, 0));
  EXPECT_TRUE(Hits({0, 5}, c));
  EXPECT_FALSE(Hits({0, 3}, c));
}

TEST_F(Colliders, ABodyAddedLaterTakesItsCollidersAndTheyStayWhenItGoes) {
  GameObject* o = GameObject::Create("Crate");
  o->transform().SetPosition(Vec3(0, 5, 0));
  auto* box = o->AddComponent<BoxCollider2D>();
  GameObject* child = GameObject::Create("Lid", &o->transform());
  child->transform().SetLocalPosition(Vec3(0, 1, 0));
  auto* lid = child->AddComponent<BoxCollider2D>();
  Run(10);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);  // static
  EXPECT_EQ(o->transform().position().y, 5);
  auto* rb = o->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(lid->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->mass(), 1, 1e-5f);
  Run(10);
  float y = o->transform().position().y;
  EXPECT_LT(y, 5);
  DestroyImmediate(rb);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(box->isInWorld());
  Run(10);
  EXPECT_FLOAT_EQ(o->transform().position().y, y);  // static again, where it stopped
  EXPECT_TRUE(Hits({0, y + 1}, lid));
}

TEST_F(Colliders, ADisabledColliderLeavesTheWorldAndATriggerSwitchChangesTheContactKind) {
  Ground();
  GameObject* box = Box("Box", {0, 0.5f});
  auto* log = box->AddComponent<ContactLog>();
  Col(box)->SetEnabled(false);
  EXPECT_FALSE(Col(box)->isInWorld());
  EXPECT_FALSE(Hits({0, 0.5f}, Col(box)));
  Col(box)->SetEnabled(true);
  Run(5);
  ASSERT_EQ(log->Count("CollisionEnter"), 1);
  Col(box)->SetTrigger(true);
  Run(12);
  EXPECT_EQ(log->Count("CollisionExit"), 1);
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_LT(box->transform().position().y, 0.3f);  // falls through, overlapping as a trigger
}

}  // namespace
}  // namespace physics_test
