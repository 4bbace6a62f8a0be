// Contacts delivered after the step: enter, stay and exit for collisions and triggers, who
// hears them, and handlers that change the world under the dispatch.
#include "engine/templates.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, EnterOnceThenStaysUntilTheBodiesSleepThenExitOnce) {
  GameObject* ground = Ground();
  GameObject* box = Box("Box", {0, 0.6f});
  auto* log = box->AddComponent<ContactLog>();
  auto* glog = ground->AddComponent<ContactLog>();
  Run(20);
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
  EXPECT_EQ(glog->Count("CollisionEnter"), 1);
  EXPECT_EQ(log->First("CollisionEnter")->other, "Ground");
  EXPECT_EQ(glog->First("CollisionEnter")->other, "Box");
  int stays = log->Count("CollisionStay");
  EXPECT_GE(stays, 5);
  EXPECT_EQ(glog->Count("CollisionStay"), stays);
  // A resting box falls asleep and the pair goes quiet.
  Run(100);
  ASSERT_FALSE(Rb(box)->IsAwake());
  stays = log->Count("CollisionStay");
  Run(10);
  EXPECT_EQ(log->Count("CollisionStay"), stays);
  // Lifted off, the contact ends once.
  box->transform().SetPosition(Vec3(0, 5, 0));
  Run(3);
  EXPECT_EQ(log->Count("CollisionExit"), 1);
  EXPECT_EQ(glog->Count("CollisionExit"), 1);
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
  EXPECT_EQ(log->First("CollisionExit")->contactCount, 0);
}

// Stays are recorded only for pairs in which some behaviour overrides the stay hook, found
// from the behaviour's type; one listener on either side brings them back.
class EnterOnly : public Behaviour {
 public:
  int enters = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};
class LogByInheritance : public ContactLog {};

TEST_F(Contacts, StaysReachOnlyTheTypesThatListenToThem) {
  EXPECT_EQ(Component::StayHooksOf<EnterOnly>(), 0u);
  EXPECT_EQ(Component::StayHooksOf<LogByInheritance>(), Component::kHearsCollisionStay | Component::kHearsTriggerStay);
  GameObject* ground = Ground();
  GameObject* box = Box("Box", {0, 0.6f});
  auto* quiet = box->AddComponent<EnterOnly>();
  ground->AddComponent<EnterOnly>();
  Run(10);
  EXPECT_EQ(quiet->enters, 1);
  auto* log = ground->AddComponent<LogByInheritance>();  // joins while the pair touches
  Rb(box)->WakeUp();
  Run(5);
  EXPECT_GE(log->Count("CollisionStay"), 3);
  EXPECT_EQ(quiet->enters, 1);
}

TEST_F(Contacts, TriggerEnterAndExitArriveOnceEachOnBothSides) {
  GameObject* zone = Ground({0, 5}, {4, 1}, "Zone");
  Col(zone)->SetTrigger(true);
  GameObject* box = Box("Box", {0, 8}, {0.5f, 0.5f});
  auto* log = box->AddComponent<ContactLog>();
  auto* zlog = zone->AddComponent<ContactLog>();
  Run(120);  // falls through the zone and on
  ASSERT_LT(box->transform().position().y, 3);
  for (ContactLog* l : {log, zlog}) {
    EXPECT_EQ(l->Count("TriggerEnter"), 1);
    EXPECT_EQ(l->Count("TriggerExit"), 1);
    EXPECT_GE(l->Count("TriggerStay"), 2);
    EXPECT_EQ(l->Count("CollisionEnter"), 0);
  }
  EXPECT_EQ(log->First("TriggerEnter")->other, "Zone");
  EXPECT_EQ(zlog->First("TriggerExit")->other, "Box");
  // Every stay lies between the enter and the exit.
  int enterAt = -1, exitAt = -1, i = 0;
  for (auto& e : log->entries) {
    if (e.what == "TriggerEnter") enterAt = i;
    if (e.what == "TriggerExit") exitAt = i;
    if (e.what == "TriggerStay") {
      EXPECT_TRUE(enterAt >= 0 && exitAt < 0);
    }
    ++i;
  }
}

TEST_F(Contacts, ChildCollidersReportToTheBodyObjectAndDisabledBehavioursHearNothing) {
  Ground();
  GameObject* body = Box("Body", {0, 3});
  GameObject* foot = GameObject::Create("Foot", &body->transform());
  foot->transform().SetLocalPosition(Vec3(0, -1, 0));
  foot->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  auto* onBody = body->AddComponent<ContactLog>();
  auto* onFoot = foot->AddComponent<ContactLog>();
  auto* off = body->AddComponent<ContactLog>();
  off->SetEnabled(false);
  Run(60);
  EXPECT_EQ(Col(foot)->attachedRigidbody(), Rb(body));
  EXPECT_EQ(onFoot->Count("CollisionEnter"), 1);
  EXPECT_GE(onBody->Count("CollisionEnter"), 1);  // the foot's, and the body's own box when it lands
  EXPECT_TRUE(off->entries.empty());
}

TEST_F(Contacts, DeactivatingAnObjectEndsItsContactsForTheOtherSide) {
  GameObject* ground = Ground();
  GameObject* box = Box("Box", {0, 0.5f});
  auto* glog = ground->AddComponent<ContactLog>();
  auto* blog = box->AddComponent<ContactLog>();
  Run(5);
  ASSERT_EQ(glog->Count("CollisionEnter"), 1);
  box->SetActive(false);
  Run(1);
  EXPECT_EQ(glog->Count("CollisionExit"), 1);
  EXPECT_EQ(glog->entries.back().other, "Box");
  EXPECT_EQ(blog->Count("CollisionExit"), 0);  // inactive: it hears nothing
  // Reactivated in place, it touches again.
  box->SetActive(true);
  Run(2);
  EXPECT_EQ(glog->Count("CollisionEnter"), 2);
}

TEST_F(Contacts, HandlersMayDestroyEitherSideAndChangeTheWorld) {
  GameObject* ground = Ground();
  std::vector<GameObject*> boxes;
  boxes.reserve(6);
  for (int i = 0; i < 6; ++i) {
    const auto f = static_cast<float>(i);
    boxes.push_back(Box("Box" + std::to_string(i), {f * 1.5f - 4, 1.0f + f * 0.01f}));
  }
  // The ground destroys whatever lands on it at once, and makes a new box each time.
  auto* glog = ground->AddComponent<ContactLog>();
  int made = 0;
  glog->onEnter = [&](ContactLog&, const Collision2D* c, Collider2D*) {
    GameObject* other = c->gameObject;
    DestroyImmediate(other);
    EXPECT_EQ(c->collider->gameObject().name(), other->name());  // the record stays readable
    Box("Made" + std::to_string(made), {-15.0f + static_cast<float>(made % 10) * 3, 5});
    ++made;
  };
  // Two boxes destroy themselves in their own handlers; one deactivates the ground's twin.
  auto* self = boxes[0]->AddComponent<ContactLog>();
  self->onEnter = [](ContactLog& me, const Collision2D*, Collider2D*) { DestroyImmediate(&me.gameObject()); };
  auto* self2 = boxes[1]->AddComponent<ContactLog>();
  self2->onEnter = [](ContactLog& me, const Collision2D*, Collider2D*) { Destroy(&me.gameObject()); };
  Run(60);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GameObject::Find("Box" + std::to_string(i)), nullptr) << i;
  EXPECT_GE(made, 6);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
  // Destroyed boxes leave no exit naming a dead collider.
  EXPECT_EQ(glog->Count("CollisionExit"), 0);
  // The world goes on: made boxes land and are destroyed in turn.
  Run(120);
  EXPECT_GE(made, 12);
}

TEST_F(Contacts, HandlersSeeTheStepsResultAndMayMoveBodies) {
  Ground();
  GameObject* box = Box("Box", {0, 3});
  auto* log = box->AddComponent<ContactLog>();
  Vec3 seen;
  Vec2 body;
  log->onEnter = [&](ContactLog& me, const Collision2D*, Collider2D*) {
    seen = me.transform().position();
    body = Rb(&me.gameObject())->position();
    Rb(&me.gameObject())->SetVelocity({0, 8});  // bounce it by hand
  };
  Run(150);
  ASSERT_GE(log->Count("CollisionEnter"), 2);  // it came back down
  EXPECT_NEAR(seen.x, body.x, 1e-5f);
  EXPECT_NEAR(seen.y, body.y, 1e-5f);
  EXPECT_LT(seen.y, 0.6f);
}

}  // namespace
}  // namespace physics_test
