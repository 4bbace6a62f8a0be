// Joints in a real simulation: hinges hold and part, springs settle, ropes go slack, and
// joints follow their bodies' lives.
#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/distance_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/spring_joint2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class Joints : public PhysicsTest {
 protected:
  // A dynamic box hung from a static beam by a hinge at the box's top edge.
  HingeJoint2D* Hang(GameObject*& beam, GameObject*& box) {
    beam = Box("Beam", {0, 10}, {2, 0.5f}, RigidbodyType2D::Static);
    box = Box("Hanging", {0, 9.25f});
    auto* hinge = box->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({0, 0.5f});
    hinge->SetConnectedBody(Rb(beam));
    return hinge;
  }
  static Vec2 WorldAnchor(Joint2D* j) {
    return Vec2(j->transform().TransformPoint(Vec3(j->anchor().x, j->anchor().y, 0)));
  }
};

TEST_F(Joints, AHingeHoldsTwoBoxesTogetherAndDisabledLetsThemPart) {
  GameObject *beam, *box;
  HingeJoint2D* hinge = Hang(beam, box);
  ASSERT_TRUE(hinge->isAttached());
  Vec2 pin = WorldAnchor(hinge);
  Rb(box)->AddForce({3, 0}, ForceMode2D::Impulse);  // it swings but stays on the pin
  Run(100);
  EXPECT_LT(Vec2::Distance(WorldAnchor(hinge), pin), 0.02f);
  EXPECT_GT(std::fabs(hinge->jointAngle()), 1.0f);

  hinge->SetEnabled(false);
  EXPECT_FALSE(hinge->isAttached());
  Run(30);
  EXPECT_GT(Vec2::Distance(WorldAnchor(hinge), pin), 1.0f);

  // Enabled again, it attaches where the box now is and holds it there.
  hinge->SetEnabled(true);
  Vec2 newPin = WorldAnchor(hinge);
  Run(50);
  EXPECT_LT(Vec2::Distance(WorldAnchor(hinge), newPin), 0.02f);
}

TEST_F(Joints, HingeLimitsBoundTheAngle) {
  for (bool limited : {false, true}) {
    GameObject* pivot =
        Box("Pivot" + std::to_string(limited), {limited ? 10.0f : -10.0f, 10}, {0.2f, 0.2f}, RigidbodyType2D::Static);
    GameObject* bar = Box("Bar", pivot->transform().position() + Vec3(1, 0, 0), {2, 0.2f});
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    hinge->SetLimits({-30, 30});
    hinge->SetUseLimits(limited);
    hinge->SetAnchor({-1, 0});
    hinge->SetConnectedBody(Rb(pivot));
    float lowest = 0;
    for (int i = 0; i < 100; ++i) {
      Run(1);
      lowest = std::min(lowest, hinge->jointAngle());
    }
    if (limited)
      EXPECT_GT(lowest, -32.0f);
    else
      EXPECT_LT(lowest, -80.0f);
  }
}

TEST_F(Joints, ASpringSettlesAtItsDistanceFromEitherSide) {
  for (float start : {4.0f, 0.5f}) {
    GameObject* box = Box("Box", {start, 0}, {0.5f, 0.5f});
    Rb(box)->SetGravityScale(0);
    auto* spring = box->AddComponent<SpringJoint2D>();
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetAutoConfigureDistance(false);
    spring->SetConnectedAnchor({0, 0});  // a point of the world
    spring->SetDistance(2);
    spring->SetFrequency(2);
    spring->SetDampingRatio(0.7f);
    Run(200);
    EXPECT_NEAR(box->transform().position().x, 2, 0.01f) << start;
    EXPECT_NEAR(Rb(box)->velocity().x, 0, 0.01f);
    DestroyImmediate(box);
  }
}

TEST_F(Joints, ASpringOnAFingerBodyDragsABoxAlong) {
  // The finger end is a kinematic body moved by its transform, as a drag does.
  GameObject* finger = Box("Finger", {0, 5}, {0.1f, 0.1f}, RigidbodyType2D::Kinematic);
  Col(finger)->SetEnabled(false);
  GameObject* box = Box("Box", {0, 4});
  Rb(box)->SetGravityScale(0);
  auto* spring = finger->AddComponent<SpringJoint2D>();
  spring->SetAutoConfigureDistance(false);
  spring->SetAutoConfigureConnectedAnchor(false);
  spring->SetConnectedBody(Rb(box));
  spring->SetConnectedAnchor({0, 0.5f});
  spring->SetDistance(0.1f);
  spring->SetFrequency(3);
  spring->SetDampingRatio(1);
  for (int i = 0; i < 100; ++i) {
    finger->transform().SetPosition(Vec3(static_cast<float>(i) * 0.05f, 5, 0));
    Run(1);
  }
  EXPECT_NEAR(box->transform().position().x, 4.95f, 0.6f);
  EXPECT_GT(Rb(box)->velocity().x, 1.0f);  // keeps its momentum for the fling
}

// A joint whose two ends nothing can move (a kinematic end tied to the world, as a tool's free
// end is before it takes hold of a body) holds nothing, and its end stays finite.
TEST_F(Joints, AJointBetweenTwoImmovableEndsLeavesThemFinite) {
  for (bool spring : {true, false}) {
    SCOPED_TRACE(spring ? "spring" : "rope");
    Log::Clear();
    GameObject* end = Box(spring ? "SpringEnd" : "RopeEnd", {2, 3}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    Joint2D* joint = spring ? static_cast<Joint2D*>(end->AddComponent<SpringJoint2D>())
                            : static_cast<Joint2D*>(end->AddComponent<DistanceJoint2D>());
    if (auto* s = dynamic_cast<SpringJoint2D*>(joint)) {
      s->SetFrequency(1.5f);
      s->SetDampingRatio(0.1f);
    }
    EXPECT_TRUE(joint->isAttached());
    for (int i = 0; i < 10; ++i) {
      end->transform().SetPosition(Vec3(2 + static_cast<float>(i) * 0.1f, 3, 0));
      Run(1);
    }
    EXPECT_NEAR(Rb(end)->position().x, 2.9f, 1e-4f);
    EXPECT_TRUE(std::isfinite(Rb(end)->velocity().x) && std::isfinite(Rb(end)->velocity().y));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
  }
}

TEST_F(Joints, ARopeIsSlackWhenCloserAndTautAtItsLength) {
  GameObject* box = Box("Box", {0, 9}, {0.5f, 0.5f});
  auto* rope = box->AddComponent<DistanceJoint2D>();
  rope->SetAutoConfigureConnectedAnchor(false);
  rope->SetConnectedAnchor({0, 10});
  rope->SetAutoConfigureDistance(false);
  rope->SetDistance(3);
  rope->SetMaxDistanceOnly(true);
  // Slack: it falls freely for the first two units.
  Run(10);
  EXPECT_NEAR(box->transform().position().y, 9 - 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
  Run(100);
  EXPECT_NEAR(box->transform().position().y, 7, 0.02f);  // taut at 3 below the anchor
  // Thrown up, it rises towards the anchor; a rod would not let it.
  Rb(box)->SetVelocity({0, 5});
  Run(10);
  EXPECT_GT(box->transform().position().y, 7.5f);
  rope->SetMaxDistanceOnly(false);  // now a rod: it is pushed back out to 3
  Run(60);
  EXPECT_NEAR(Vec2::Distance(Vec2(box->transform().position()), {0, 10}), 3, 0.02f);
}

TEST_F(Joints, AutoConfiguredDistanceIsTakenWhenTheRopeIsTiedThenKept) {
  // The way a tool ties its free end to a body: auto distance on while connecting, then off.
  GameObject* end = Box("End", {0, 10}, {0.1f, 0.1f}, RigidbodyType2D::Kinematic);
  GameObject* box = Box("Box", {0, 0.5f});
  Ground();
  auto* rope = end->AddComponent<DistanceJoint2D>();
  rope->SetAutoConfigureConnectedAnchor(false);
  end->transform().SetPosition(Vec3(3.5f, 5, 0));  // the finger drags the free end
  rope->SetConnectedBody(Rb(box));
  rope->SetConnectedAnchor({0.5f, 0.5f});  // the box's top right corner
  rope->SetMaxDistanceOnly(true);
  rope->SetAutoConfigureDistance(false);
  EXPECT_NEAR(rope->distance(), 5, 1e-4f);  // from (3.5, 5) to the corner at (0.5, 1)
  Run(1);
  end->transform().SetPosition(Vec3(3.5f, 9, 0));  // lifted: the rope takes the box up
  Run(100);
  EXPECT_NEAR(rope->distance(), 5, 1e-4f);
  Vec3 corner = box->transform().TransformPoint(Vec3(0.5f, 0.5f, 0));
  EXPECT_NEAR(Vec2::Distance(Vec2(corner), {3.5f, 9}), 5, 0.05f);
  EXPECT_GT(box->transform().position().y, 3);
}

TEST_F(Joints, AJointGoesWithItsConnectedBody) {
  GameObject *beam, *box;
  HingeJoint2D* hinge = Hang(beam, box);
  int joints = physics.jointCount();
  DestroyImmediate(beam);
  EXPECT_FALSE(hinge->isAttached());
  EXPECT_EQ(physics.jointCount(), joints - 1);
  Run(10);
  EXPECT_LT(box->transform().position().y, 9.1f);
  // It does not tie itself to the world when enabled again.
  hinge->SetEnabled(false);
  hinge->SetEnabled(true);
  EXPECT_FALSE(hinge->isAttached());
  GameObject* other = Box("Other", {0, 20}, {1, 1}, RigidbodyType2D::Static);
  hinge->SetConnectedBody(Rb(other));
  EXPECT_TRUE(hinge->isAttached());
}

TEST_F(Joints, AJointWaitsForABodyThatWakesLater) {
  // The connected part lies later in the tree and is inactive at first.
  GameObject* figure = GameObject::Create("Figure");
  GameObject* arm = Box("Arm", {1, 5}, {1, 0.3f}, RigidbodyType2D::Dynamic, &figure->transform());
  GameObject* body = GameObject::Create("Body", &figure->transform());
  body->SetActive(false);
  body->transform().SetPosition(Vec3(0, 5, 0));
  body->AddComponent<BoxCollider2D>();
  body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-0.5f, 0});
  hinge->SetConnectedBody(Rb(body));
  EXPECT_FALSE(hinge->isAttached());
  Run(1);
  body->SetActive(true);
  EXPECT_TRUE(hinge->isAttached());
  Run(60);
  EXPECT_NEAR(arm->transform().TransformPoint(Vec3(-0.5f, 0, 0)).x, 0.5f, 0.05f);
}

TEST_F(Joints, AJointWithoutABodyWarnsOnceAndHoldsNothing) {
  GameObject* o = GameObject::Create("Loose");
  auto* hinge = o->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({1, 0});
  hinge->SetEnabled(false);
  hinge->SetEnabled(true);
  EXPECT_FALSE(hinge->isAttached());
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
}

// A rope's or a spring's length refuses what no joint can hold, says so, and keeps its length.
template <class J>
void RefusesImpossibleDistances(GameObject* box, const char* type) {
  SCOPED_TRACE(type);
  auto* j = box->AddComponent<J>();
  j->SetAutoConfigureDistance(false);
  j->SetDistance(2.5f);
  struct Case {
    float value;
    const char* warning;
  } cases[] = {{-1, "Ignored a negative distance for the "},
               {std::numeric_limits<float>::quiet_NaN(), "Ignored a non-finite or huge distance for the "},
               {std::numeric_limits<float>::infinity(), "Ignored a non-finite or huge distance for the "}};
  for (const Case& c : cases) {
    Log::Clear();
    j->SetDistance(c.value);
    EXPECT_FLOAT_EQ(j->distance(), 2.5f) << c.value;
    EXPECT_TRUE(Log::Contains(std::string(c.warning) + type + " of '" + box->name() + "'")) << c.value;
  }
  j->SetDistance(0);
  EXPECT_FLOAT_EQ(j->distance(), 0);
  EXPECT_TRUE(j->isAttached());
}

TEST_F(Joints, DistanceAndSpringRefuseImpossibleDistances) {
  RefusesImpossibleDistances<DistanceJoint2D>(Box("Rope end", {0, 0}), "DistanceJoint2D");
  RefusesImpossibleDistances<SpringJoint2D>(Box("Spring end", {3, 0}), "SpringJoint2D");
}

}  // namespace
}  // namespace physics_test
