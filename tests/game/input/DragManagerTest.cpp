/*
 * Drives the drag manager with simulated fingers and checks the spring, the line and the bodies
 * that result. A press on a body in free play switches on the joint object, ties its spring to
 * that body and marks the held spot with a child named "point". Finger moves then carry the joint
 * along and the spring pulls the body after it; lifting the finger detaches the spring and hides
 * joint and line. Input takes effect during a step, so each press, move or release is followed by
 * one before anything is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/line_renderer.h"
#include "input/DragManager.h"

namespace {

using game::DragManager;
using game::Gameplay;

// Builds the small hierarchy the manager works on: a joint object and a line with its marker, both
// inactive until a grab. The manager's references and settings are filled in before the first
// step.
class DragTest : public input_test::FieldTest {
 protected:
  DragTest() {
    engine::GameObject* root = engine::GameObject::Create("DragManager");
    joint = engine::GameObject::Create("Joint", &root->transform());
    auto* body = joint->AddComponent<engine::Rigidbody2D>();
    // Kinematic, so the spring's pull moves the dragged body and not the joint end held by the
    // finger.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    spring = joint->AddComponent<engine::SpringJoint2D>();
    // With the automatic values off, distance and connected anchor stay as the manager assigns
    // them, which the grab test compares.
    spring->SetAutoConfigureDistance(false);
    spring->SetAutoConfigureConnectedAnchor(false);
    joint->SetActive(false);
    line = engine::GameObject::Create("Line", &root->transform());
    line->AddComponent<engine::LineRenderer>()->SetPositionCount(2);
    line->SetActive(false);
    marker = engine::GameObject::Create("Point", &line->transform());

    drag = root->AddComponent<DragManager>();
    // Each entry holds tag, distance, damping ratio and frequency. "People" appears twice on
    // purpose, to show which entry wins.
    drag->jointDatas = {{"People", 0.1f, 0.3f, 3}, {"Weapon", 0, 1, 6}, {"People", 0.05f, 0.5f, 4}};
    drag->jointDefault = {"", 0, 1, 5};
    drag->joint2DObject = joint;
    drag->lineRender2DObject = line;
    drag->lineObjectPoint = marker;
    drag->IngoreTags = {"Block"};
    Step();
  }

  // Touches `go` at world point `at` and holds the finger there.
  std::int64_t Grab(engine::Vec2 at) {
    // The returned id names this finger in later Move and Up calls, so callers must keep it until
    // the release.
    auto finger = input.Down(Screen(at));
    Step();
    return finger;
  }
  void Release(std::int64_t finger) {
    input.Up(finger);
    Step();
  }

  // Looks at direct children only; more than one would mean that a grab added a marker instead of
  // reusing the old one.
  static int PointChildren(engine::GameObject* go) {
    int n = 0;
    for (engine::Transform* ch : go->transform().children()) n += ch->gameObject().name() == "point";
    return n;
  }

  engine::GameObject *joint = nullptr, *line = nullptr, *marker = nullptr;
  engine::SpringJoint2D* spring = nullptr;
  DragManager* drag = nullptr;
};

TEST_F(DragTest, SettingsByTagTakeTheLastMatchingEntryElseTheDefault) {
  struct Case {
    const char* tag;
    // "People" gives 4 from the last entry, not 3 from the first. "people" and the empty tag match
    // nothing and get the default 5, as the comparison is case-sensitive.
    float frequency;
  } cases[] = {{"People", 4}, {"Weapon", 6}, {"Object", 5}, {"", 5}, {"people", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(drag->GetByTag(c.tag).frequency, c.frequency);
  }
  EXPECT_TRUE(drag->IsIngoreTag("Block"));
  EXPECT_FALSE(drag->IsIngoreTag("block"));
}

TEST_F(DragTest, AGrabHangsTheTouchedBodyOnTheSpringAtTheTouchedPoint) {
  engine::GameObject* arm = Box("arm", {2, 1}, "People");
  Step();
  // The box centre is (2, 1), so this touch is (0.25, 0.25) from it, which is the local position
  // expected of the point child.
  auto finger = Grab({2.25f, 1.25f});
  ASSERT_TRUE(drag->isConnected);
  EXPECT_TRUE(drag->isPeople);
  EXPECT_TRUE(joint->activeSelf());
  EXPECT_TRUE(line->activeSelf());
  EXPECT_EQ(spring->connectedBody(), arm->GetComponent<engine::Rigidbody2D>());
  engine::Transform* point = arm->transform().Find("point");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(drag->startPoint.Get(), &point->gameObject());
  EXPECT_NEAR(spring->connectedAnchor().x, point->localPosition().x, 1e-5f);
  EXPECT_NEAR(spring->connectedAnchor().y, point->localPosition().y, 1e-5f);
  EXPECT_NEAR(point->localPosition().x, 0.25f, 0.02f);  // the body has barely moved yet
  EXPECT_EQ(spring->frequency(), 4);
  EXPECT_EQ(spring->dampingRatio(), 0.5f);
  EXPECT_EQ(spring->distance(), 0.05f);

  Release(finger);
  EXPECT_FALSE(drag->isConnected);
  EXPECT_FALSE(joint->activeSelf());
  EXPECT_FALSE(line->activeSelf());
  EXPECT_FALSE(spring->isAttached());
}

TEST_F(DragTest, NothingIsGrabbedOutsideFreePlayOrWithAnIgnoredTag) {
  struct Case {
    const char* name;
    Gameplay mode;
    // The first case has the right mode and an ignored tag, the others a tag that can be grabbed
    // in the wrong mode, so each case has a single reason to refuse.
    const char* tag;
  } cases[] = {{"scenery", Gameplay::Ingame, "Block"},
               {"tool mode", Gameplay::Tool, "Object"},
               {"power mode", Gameplay::Power, "Object"},
               {"remove mode", Gameplay::Remove, "People"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* box = Box("Box", {0, 0}, c.tag);
    gm->State = c.mode;
    Step();
    auto finger = Grab({0, 0});
    EXPECT_FALSE(drag->isConnected);
    EXPECT_FALSE(joint->activeSelf());
    EXPECT_EQ(PointChildren(box), 0);
    Release(finger);
    // Removed at once, so the next case's box is alone under the same touch point.
    engine::DestroyImmediate(box);
  }
}

TEST_F(DragTest, AFigureHangsUnderTheFingerAndAnItemHalfAUnitTowardsTheScreenCentre) {
  struct Case {
    const char* tag;
    float rigX, fingerX;
    // Items shift 0.5 towards the rig's x, not towards world zero: with the rig at 2, a finger at
    // 1 gives 1.5 and one at 4 gives 3.5. A finger exactly on the centre line gives no shift, and
    // "People" never shift.
    float jointX;
  } cases[] = {{"People", 0, 3, 3}, {"People", 0, -3, -3},  {"Object", 0, 3, 2.5f}, {"Object", 0, -3, -2.5f},
               {"Object", 0, 0, 0}, {"Weapon", 2, 1, 1.5f}, {"Weapon", 2, 4, 3.5f}, {"Object", 2, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.fingerX) + ", rig " + std::to_string(c.rigX));
    rigObject->transform().SetPosition({c.rigX, 0, 0});
    engine::GameObject* box = Box("Box", {c.rigX - 6, 3}, c.tag);
    Step();
    auto finger = Grab({c.rigX - 6, 3});
    ASSERT_TRUE(drag->isConnected);
    input.Move(finger, Screen({c.fingerX, -1}));
    Step(10);  // the spring's end moves there (at most 2 units a physics step)
    EXPECT_NEAR(joint->transform().position().x, c.jointX, 1e-4f);
    EXPECT_NEAR(joint->transform().position().y, -1, 1e-4f);
    // The marker and the line's first end stay under the finger itself; only the joint takes the
    // half-unit shift.
    EXPECT_NEAR(marker->transform().position().x, c.fingerX, 1e-4f);
    auto* lr = line->GetComponent<engine::LineRenderer>();
    EXPECT_NEAR(lr->GetPosition(0).x, c.fingerX, 1e-4f);
    EXPECT_NEAR(lr->GetPosition(1).x, box->transform().Find("point")->position().x, 1e-4f);
    Release(finger);
    engine::DestroyImmediate(box);
  }
}

TEST_F(DragTest, RepeatedGrabsReuseThePointChildAndAWeaponIsHeldAtItsGrip) {
  engine::GameObject* crate = Box("Crate", {0, 0}, "Object", true, {2, 2});
  engine::GameObject* gun = Box("Gun", {-5, 0}, "Weapon", true, {2, 1});
  engine::GameObject* grip = engine::GameObject::Create("point", &gun->transform());
  // A child named "point" that exists beforehand serves as the weapon's grip. Grabs must hold the
  // gun there and leave the child where it is, whereas the crate's point moves to each new touch.
  grip->transform().SetLocalPosition({-0.6f, -0.2f, 0});
  // Without gravity both bodies stay in place between grabs, so the fixed touch points still hit
  // them.
  for (auto* go : {crate, gun}) go->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Step();

  Release(Grab({0.5f, 0.5f}));
  auto finger = Grab({-0.5f, -0.25f});
  EXPECT_EQ(PointChildren(crate), 1);
  engine::Vec3 at = crate->transform().Find("point")->position();
  EXPECT_NEAR(at.x, -0.5f, 1e-4f);
  EXPECT_NEAR(at.y, -0.25f, 1e-4f);
  Release(finger);

  // Touches the gun (0.5, 0.3) from its centre, well away from the grip, so an anchor of -0.6 can
  // only come from the grip.
  Release(Grab({-4.5f, 0.3f}));
  EXPECT_EQ(PointChildren(gun), 1);
  EXPECT_NEAR(grip->transform().localPosition().x, -0.6f, 1e-5f);
  EXPECT_NEAR(grip->transform().localPosition().y, -0.2f, 1e-5f);
  EXPECT_NEAR(spring->connectedAnchor().x, -0.6f, 1e-5f);
}

TEST_F(DragTest, ADraggedItemFollowsTheFingerAndKeepsItsMomentumWhenReleased) {
  engine::GameObject* crate = Box("Crate", {-4, 0});
  auto* body = crate->GetComponent<engine::Rigidbody2D>();
  Step();
  auto finger = Grab({-4, 0});
  for (int i = 1; i <= 60; ++i) {  // a second to the right edge of the screen
    float u = static_cast<float>(i) / 60.0f;
    // Starts and ends at zero speed: u = 0.5 stays 0.5 and u = 1 stays 1, so the finger ends at
    // exactly x = 6.
    u = u * u * (3 - 2 * u);  // eased, as a hand moves
    input.Move(finger, Screen({-4 + 10.0f * u, 0}));
    Step();
  }
  Step(120);  // resting at x = 6
  // Half a unit short of the finger, give or take a little wobble.
  EXPECT_LT((body->position() - engine::Vec2{5.5f, 0}).Magnitude(), 0.2f);

  for (int i = 1; i <= 6; ++i) {  // a quick flick upwards
    input.Move(finger, Screen({6, 0.5f * static_cast<float>(i)}));
    Step();
  }
  Release(finger);
  // Read after the release step, so the speed has outlived the spring.
  EXPECT_GT(body->velocity().y, 3);
}

TEST_F(DragTest, TheSpringEndStartsUnderTheFingerNotWhereTheLastDragEnded) {
  engine::GameObject* a = Box("A", {6, 3});
  engine::GameObject* b = Box("B", {-6, -3});
  for (auto* go : {a, b}) go->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Step();
  // Leaves the joint near (6, 3), over 13 units from B. If the next drag started from there, the
  // spring would yank B across the field within the two steps below.
  Release(Grab({6, 3}));
  auto* body = b->GetComponent<engine::Rigidbody2D>();
  Grab({-6, -3});
  Step(2);
  // Leaves room for the half-unit shift towards the centre, but not for a pull from the old place.
  EXPECT_LT((body->position() - engine::Vec2{-6, -3}).Magnitude(), 0.6f);
}

}  // namespace
