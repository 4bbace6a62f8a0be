// Rigid bodies in a real simulation: falling, teleports through the transform, body types,
// simulated on/off, constraints, moves, forces and refused input.
#include <cmath>

#include "engine/time.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Bodies = PhysicsTest;

class DropTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(DropTest, BoxMeetsTheGroundAtFreeFallSpeed) {
  const float h = GetParam();
  GameObject* ground = Ground();
  GameObject* box = Box("Box", {0, h + 0.5f});
  auto* onBox = box->AddComponent<ContactLog>();
  auto* onGround = ground->AddComponent<ContactLog>();
  for (int i = 0; i < 400 && !onBox->First("CollisionEnter"); ++i) Run(1);
  const auto* e = onBox->First("CollisionEnter");
  ASSERT_NE(e, nullptr);
  float expected = std::sqrt(2 * 9.81f * h);
  // Seen from the box, the ground comes up at it; seen from the ground, the box comes down.
  EXPECT_NEAR(e->relativeVelocity.y, expected, 0.35f);
  EXPECT_NEAR(e->relativeVelocity.x, 0, 1e-3f);
  ASSERT_NE(onGround->First("CollisionEnter"), nullptr);
  EXPECT_NEAR(onGround->First("CollisionEnter")->relativeVelocity.y, -expected, 0.35f);
  ASSERT_EQ(e->contactCount, 2);
  for (const auto& p : e->points) {
    EXPECT_NEAR(p.point.y, 0, 0.05f);
    EXPECT_NEAR(p.relativeVelocity.y, expected, 0.35f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the ground towards the box
  }
  // It comes to rest on the ground, and the transform says so.
  Run(150);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(Rb(box)->position().y, box->transform().position().y, 1e-4f);
  EXPECT_EQ(onBox->Count("CollisionExit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, DropTest, ::testing::Values(1.0f, 3.0f, 6.0f));

TEST_F(Bodies, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject* box = Box("Box", {0, 10});
  Rb(box)->SetGravityScale(0);
  Rb(box)->SetVelocity({1, 0});
  Run(10);
  EXPECT_NEAR(box->transform().position().x, 0.2f, 1e-3f);
  box->transform().SetPosition(Vec3(5, 3, 0));
  EXPECT_NEAR(Rb(box)->position().x, 5, 1e-5f);  // the body reads the move at once
  Run(10);
  EXPECT_NEAR(box->transform().position().x, 5.2f, 1e-3f);
  EXPECT_NEAR(box->transform().position().y, 3, 1e-3f);
  // Rotation too, and a parent's move moves the child's body.
  GameObject* root = GameObject::Create("Root");
  GameObject* part = Box("Part", {0, 20}, {1, 1}, RigidbodyType2D::Dynamic, &root->transform());
  Rb(part)->SetGravityScale(0);
  root->transform().SetPositionAndRotation(Vec3(-4, 0, 0), 90);
  Run(1);
  EXPECT_NEAR(Rb(part)->position().x, -24, 1e-3f);  // (0, 20) turned a quarter about the root, then moved
  EXPECT_NEAR(Rb(part)->position().y, 0, 1e-3f);
  EXPECT_NEAR(Rb(part)->position().x, part->transform().position().x, 1e-4f);
  EXPECT_NEAR(std::remainder(Rb(part)->rotation() - 90, 360.0f), 0, 1e-3f);
}

TEST_F(Bodies, KinematicAndStaticBodies) {
  Ground();
  GameObject* kin = Box("Kinematic", {-3, 0.5f}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject* stat = Box("Static", {8, 5}, {1, 1}, RigidbodyType2D::Static);
  GameObject* box = Box("Box", {0, 0.5f});
  Run(10);
  Rb(kin)->SetVelocity({2, 0});
  Run(100);
  // The kinematic body ignores gravity and the ground, and shoves the dynamic box along.
  EXPECT_NEAR(kin->transform().position().y, 0.5f, 1e-4f);
  EXPECT_NEAR(kin->transform().position().x, 1, 0.01f);
  EXPECT_GT(box->transform().position().x, 1.5f);
  EXPECT_EQ(stat->transform().position(), Vec3(8, 5, 0));
  // Switching a body's type at run time takes effect at once.
  Rb(stat)->SetBodyType(RigidbodyType2D::Dynamic);
  Run(10);
  EXPECT_LT(stat->transform().position().y, 4.9f);
}

TEST_F(Bodies, SimulatedOffAndDeactivationTakeTheBodyOut) {
  GameObject* box = Box("Box", {0, 10});
  Rb(box)->SetSimulated(false);
  Run(20);
  EXPECT_EQ(box->transform().position(), Vec3(0, 10, 0));
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 10}));
  box->transform().SetPosition(Vec3(3, 20, 0));  // moved while out
  Rb(box)->SetSimulated(true);
  EXPECT_TRUE(Physics2D::OverlapPoint({3, 20}));
  Run(10);
  EXPECT_LT(box->transform().position().y, 20);
  EXPECT_NEAR(box->transform().position().x, 3, 1e-4f);

  box->SetActive(false);
  float y = box->transform().position().y;
  Run(20);
  EXPECT_FALSE(Physics2D::OverlapPoint({3, y}));
  box->transform().SetPosition(Vec3(-3, 30, 0));
  box->SetActive(true);
  Run(1);
  EXPECT_NEAR(box->transform().position().x, -3, 1e-4f);
  EXPECT_GT(box->transform().position().y, 29);
}

struct FreezeCase {
  RigidbodyConstraints2D constraints;
  bool xFixed, yFixed, angleFixed;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesHoldUnderGravityAndPushes) {
  const FreezeCase& c = GetParam();
  GameObject* box = Box("Box", {2, 5});
  Rb(box)->SetConstraints(c.constraints);
  Run(1);
  Rb(box)->AddForce({3, 0}, ForceMode2D::Impulse);
  Rb(box)->AddForceAtPosition({0, 2}, {2.5f, 5}, ForceMode2D::Impulse);  // also turns it
  Run(25);
  Vec3 p = box->transform().position();
  EXPECT_EQ(std::fabs(p.x - 2) < 0.01f, c.xFixed) << p.x;
  EXPECT_EQ(std::fabs(p.y - 5) < 0.01f, c.yFixed) << p.y;
  EXPECT_EQ(std::fabs(Rb(box)->rotation()) < 0.01f, c.angleFixed) << Rb(box)->rotation();
}

INSTANTIATE_TEST_SUITE_P(Constraints, FreezeTest,
                         ::testing::Values(FreezeCase{RigidbodyConstraints2D::None, false, false, false},
                                           FreezeCase{RigidbodyConstraints2D::FreezePositionX, true, false, false},
                                           FreezeCase{RigidbodyConstraints2D::FreezePositionY, false, true, false},
                                           FreezeCase{RigidbodyConstraints2D::FreezePosition, true, true, false},
                                           FreezeCase{RigidbodyConstraints2D::FreezeRotation, false, false, true},
                                           FreezeCase{RigidbodyConstraints2D::FreezeAll, true, true, true}));

TEST_F(Bodies, MovesReachTheirTargetInOneStepAndLeaveTheVelocityAlone) {
  GameObject* kin = Box("Kinematic", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  Rb(kin)->MovePosition({1, 1.5f});  // within Box2D's 2 units a step
  Rb(kin)->MoveRotation(45);
  Run(1);
  EXPECT_NEAR(kin->transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(kin->transform().position().y, 1.5f, 1e-4f);
  EXPECT_NEAR(Rb(kin)->rotation(), 45, 1e-3f);
  EXPECT_EQ(Rb(kin)->velocity(), Vec2(0, 0));
  EXPECT_EQ(Rb(kin)->angularVelocity(), 0);
  Run(5);
  EXPECT_NEAR(kin->transform().position().x, 1, 1e-4f);

  // A falling dynamic box turns to the angle and keeps falling as before.
  GameObject* box = Box("Box", {10, 50});
  Run(5);
  float vy = Rb(box)->velocity().y;
  Rb(box)->MoveRotation(60);
  Run(1);
  EXPECT_NEAR(Rb(box)->rotation(), 60, 0.01f);
  EXPECT_NEAR(Rb(box)->angularVelocity(), 0, 1e-3f);
  EXPECT_NEAR(Rb(box)->velocity().y, vy - 9.81f * 0.02f, 1e-3f);
}

TEST_F(Bodies, MoveRotationPushesWhatItSweepsThrough) {
  // A kinematic paddle turned by moves shoves a box it sweeps into; a teleport would leave the
  // box inside it.
  GameObject* paddle = Box("Paddle", {0, 0}, {4, 0.2f}, RigidbodyType2D::Kinematic);
  GameObject* box = Box("Box", {1.5f, 0.7f}, {0.5f, 0.5f});
  Rb(box)->SetGravityScale(0);
  auto* log = box->AddComponent<ContactLog>();
  for (int i = 1; i <= 20; ++i) {
    Rb(paddle)->MoveRotation(static_cast<float>(i) * 3.0f);
    Run(1);
  }
  EXPECT_NEAR(Rb(paddle)->rotation(), 60, 1e-2f);
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
  EXPECT_GT(Rb(box)->velocity().Magnitude(), 0.5f);
}

TEST_F(Bodies, ABodyHeldBackFromItsMoveKeepsNoStoredSpeedOnceTheMovesStop) {
  // A weightless bar between two stoppers that keep it from turning anticlockwise (its right
  // end up, its left end down); clockwise it is free. Asked again and again to turn
  // anticlockwise, it stays; once the asking stops it must not swing off the other way with
  // what the stoppers held back.
  GameObject* bar = Box("Bar", {0, 0}, {2, 0.2f});
  Rb(bar)->SetGravityScale(0);
  Ground({0.9f, 0.2f}, {0.2f, 0.2f}, "Above right");
  Ground({-0.9f, -0.2f}, {0.2f, 0.2f}, "Below left");
  for (int i = 0; i < 25; ++i) {
    Rb(bar)->MoveRotation(20);
    Run(1);
  }
  EXPECT_NEAR(Rb(bar)->rotation(), 0, 2) << "held back";
  Run(10);
  EXPECT_NEAR(Rb(bar)->rotation(), 0, 2) << "and still once let go";
  EXPECT_LT(std::fabs(Rb(bar)->angularVelocity()), 20);
}

TEST_F(Bodies, MassForcesAndImpulses) {
  GameObject* a = Box("A", {0, 0}, {2, 1});
  Rb(a)->SetGravityScale(0);
  EXPECT_FLOAT_EQ(Rb(a)->mass(), 1);
  Rb(a)->SetMass(4);
  EXPECT_FLOAT_EQ(Rb(a)->mass(), 4);
  Rb(a)->AddForce({8, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(Rb(a)->velocity().x, 2, 1e-5f);
  Rb(a)->AddForce({0, 40});  // over one step of 0.02 s: 40 / 4 * 0.02
  Run(1);
  EXPECT_NEAR(Rb(a)->velocity().y, 0.2f, 1e-4f);
  Run(1);
  EXPECT_NEAR(Rb(a)->velocity().y, 0.2f, 1e-4f);  // forces last one step

  Col(a)->SetDensity(3);
  Rb(a)->SetUseAutoMass(true);
  EXPECT_NEAR(Rb(a)->mass(), 6, 1e-4f);  // 2 x 1 x 3
  Col(a)->SetSize({1, 1});
  EXPECT_NEAR(Rb(a)->mass(), 3, 1e-4f);
}

TEST_F(Bodies, TimeScaleZeroStopsTheWorld) {
  GameObject* box = Box("Box", {0, 10});
  Time::SetTimeScale(0);
  Run(50);
  EXPECT_EQ(box->transform().position(), Vec3(0, 10, 0));
  Time::SetTimeScale(1);
  Run(5);
  EXPECT_LT(box->transform().position().y, 10);
}

TEST_F(Bodies, NonFiniteInputIsRefusedWithAWarning) {
  const float nan = std::nanf(""), inf = INFINITY;
  GameObject* box = Box("Box", {0, 5});
  Rigidbody2D* rb = Rb(box);
  BoxCollider2D* col = Col(box);
  std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"velocity",
       [&] {
         rb->SetVelocity({nan, 0});
       }},
      {"angular velocity", [&] { rb->SetAngularVelocity(inf); }},
      {"force",
       [&] {
         rb->AddForce({inf, 0});
       }},
      {"impulse",
       [&] {
         rb->AddForce({0, nan}, ForceMode2D::Impulse);
       }},
      {"force position",
       [&] {
         rb->AddForceAtPosition({1, 0}, {nan, 0});
       }},
      {"torque", [&] { rb->AddTorque(nan); }},
      {"position",
       [&] {
         rb->SetPosition({inf, 0});
       }},
      {"rotation", [&] { rb->SetRotation(nan); }},
      {"move target",
       [&] {
         rb->MovePosition({nan, nan});
       }},
      {"move rotation", [&] { rb->MoveRotation(inf); }},
      {"mass", [&] { rb->SetMass(nan); }},
      {"negative mass", [&] { rb->SetMass(-1); }},
      {"gravity scale", [&] { rb->SetGravityScale(inf); }},
      {"size",
       [&] {
         col->SetSize({nan, 1});
       }},
      {"negative size",
       [&] {
         col->SetSize({-1, 1});
       }},
      {"offset",
       [&] {
         col->SetOffset({0, inf});
       }},
      {"gravity",
       [&] {
         Physics2D::SetGravity({0, nan});
       }},
  };
  for (auto& [what, call] : calls) {
    Log::Clear();
    call();
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << what;
  }
  Run(20);
  Vec3 p = box->transform().position();
  EXPECT_TRUE(mathf::IsFinite(p));
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_LT(p.y, 5);
  EXPECT_FLOAT_EQ(rb->mass(), 1);
  EXPECT_EQ(col->size(), Vec2(1, 1));
}

}  // namespace
}  // namespace physics_test
