// Continuous collision for the bodies that ask for it, and only for them.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// One way of firing the shot and its expected outcome: stopped means it ends on the near side of
// the wall.
struct ShotCase {
  CollisionDetectionMode2D mode;
  bool ignoreWall;
  bool stopped;
};

class Continuous : public PhysicsTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(Continuous, AFastSmallBodyAgainstAThinWall) {
  const ShotCase& c = GetParam();
  GameObject* wall = Ground({5, 0}, {0.1f, 4}, "Wall");
  GameObject* shot = Box("Shot", {0, 0}, {0.1f, 0.1f});
  Rb(shot)->SetGravityScale(0);
  Rb(shot)->SetCollisionDetectionMode(c.mode);
  Rb(shot)->SetVelocity({90, 0});  // 1.8 units a step, far more than wall and shot together
  // Set before the first step, so the third case shows that an ignored pair passes through even
  // with continuous detection.
  if (c.ignoreWall) Physics2D::IgnoreCollision(Col(wall), Col(shot));
  auto* log = shot->AddComponent<ContactLog>();
  Run(10);
  float x = shot->transform().position().x;
  // With discrete detection the shot's centre goes 1.8, 3.6, 5.4, so no step ends with it
  // overlapping the wall, which spans 4.95 to 5.05.
  EXPECT_EQ(x < 5, c.stopped) << x;
  EXPECT_EQ(log->Count("CollisionEnter"), c.stopped ? 1 : 0);
  if (c.stopped) {
    EXPECT_GT(x, 4.8f);
    // Seen from the shot: the wall's velocity less its own, 0 - 90.
    EXPECT_NEAR(log->First("CollisionEnter")->relativeVelocity.x, -90, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Continuous,
                         ::testing::Values(ShotCase{CollisionDetectionMode2D::Discrete, false, false},
                                           ShotCase{CollisionDetectionMode2D::Continuous, false, true},
                                           ShotCase{CollisionDetectionMode2D::Continuous, true, false}));

}  // namespace
}  // namespace physics_test
