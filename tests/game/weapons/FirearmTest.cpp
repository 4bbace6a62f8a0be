// The firearms and their projectiles on the shipped templates, on the figures' play field (a
// figure stage with its camera, named pool, spawner and ground), with the template-keyed pool
// and scripted touches for the second finger. The weapon is selected by setting its drag
// state, as a first finger on it would.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/templates.h"
#include "game/characters/FigureStage.h"
#include "input/RegisterInput.h"
#include "spawn/PoolByID.h"
#include "weapons/ArrowBullet.h"
#include "weapons/BowWeapon.h"
#include "weapons/GunBullet.h"
#include "weapons/GunWeapon.h"
#include "weapons/PistolWeapon.h"
#include "weapons/RegisterWeapons.h"
#include "weapons/ShotGunWeapon.h"

namespace figures_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;

class FirearmTest : public ::testing::Test {
 protected:
  FirearmTest() {
    game::RegisterWeapons();
    engine::GameObject::Create("PoolByID")->AddComponent<game::PoolByID>();
    camera = engine::Camera::main();
  }

  // A copy of a shipped weapon template at `at`, out of the spawner's hands (as a pool would
  // give it), initialised and awake.
  template <class W>
  W* Weapon(const char* name, Vec3 at, bool reverse = false) {
    GameObject* go = engine::Instantiate(stage.ctx.templates().Get(name), at, 0);
    W* w = go ? go->GetComponent<W>() : nullptr;
    if (w) w->Initialized(game::PoolName::None, reverse);
    stage.ctx.Step(kFrame);
    return w;
  }
  template <class P>
  P* Projectile(const char* name) {
    GameObject* templ = stage.ctx.templates().Get(name);
    return game::PoolByID::Instance()->GetFromPool<P>(templ, Vec3{}, 0);
  }
  std::size_t Copies(const char* name) {
    return game::PoolByID::Instance()->CopyCount(stage.ctx.templates().Get(name));
  }
  Vec2 Screen(Vec3 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  FigureStage stage;
  engine::ScriptedInput input{engine::InputSystem::Install(stage.ctx)};
  engine::Camera* camera = nullptr;
};

TEST_F(FirearmTest, ASecondFingerHeldStillFiresOnItsFirstRestingFrameAndThenAboutOnceASecond) {
  // The bow ships with one shot a second; its arrows go up into an empty sky.
  auto* bow = Weapon<game::BowWeapon>("Bow", {0, 0.5f, 0});
  ASSERT_TRUE(bow);
  ASSERT_EQ(bow->bulletPerSecond, 1);
  bow->DragState = game::DragState::Selection;
  input.Down(Screen({0, 0.5f, 0}));
  stage.ctx.Step(kFrame);
  input.Down(Screen({0.5f, 6, 0}));
  std::vector<int> shotFrames;
  std::size_t seen = Copies("Arrow");
  for (int frame = 0; frame < 210; ++frame) {  // 3.5 s
    stage.ctx.Step(kFrame);
    if (Copies("Arrow") != seen) shotFrames.push_back(frame);
    seen = Copies("Arrow");
  }
  // Frame 0 is the touch-down; the first resting frame fires; then a shot once more than 1 s
  // has gathered (61 frames).
  EXPECT_EQ(shotFrames, (std::vector<int>{1, 62, 123, 184}));
}

TEST_F(FirearmTest, ATapOnlySecondFingerMirrorsTowardsTheFigureAndFiresNothing) {
  stage.Spawn(game::PoolName::Character, -4);
  stage.Run(0.5f);
  auto* gun = Weapon<game::GunWeapon>("AK47", {0, 0.5f, 0});
  ASSERT_TRUE(gun);
  gun->DragState = game::DragState::Selection;
  input.Down(Screen({0, 0.5f, 0}));
  stage.ctx.Step(kFrame);
  const std::int64_t tap = input.Down(Screen({3, 3, 0}));
  stage.ctx.Step(kFrame);  // began
  input.Up(tap);
  stage.Run(0.5f);
  EXPECT_EQ(Copies("Bullet"), 0u);
  EXPECT_TRUE(gun->isFlip) << "the figure is to its left";
  EXPECT_TRUE(gun->spriteObject->transform().localMirrored());
  EXPECT_FLOAT_EQ(gun->spawnButtlet->transform().localPosition().y, gun->bulletSpawns[1]);
  EXPECT_FLOAT_EQ(gun->point->transform().localPosition().y, gun->points[1]);
  ASSERT_EQ(gun->cols.size(), 2u);
  EXPECT_FALSE(gun->cols[0]->enabled());
  EXPECT_TRUE(gun->cols[1]->enabled());
}

TEST_F(FirearmTest, WithNoLivingFigureTheMirrorFacesTheSpawner) {
  auto* pistol = Weapon<game::PistolWeapon>("Pistol", {0, 3, 0});
  ASSERT_TRUE(pistol);
  pistol->DragState = game::DragState::Selection;
  struct Case {
    float spawnerX;
    bool flipped;
  };
  for (Case c : {Case{-5, true}, Case{-1, true}, Case{4, false}, Case{-2, true}}) {
    stage.spawner->transform().SetPosition({c.spawnerX, 3, 0});
    pistol->transform().SetPosition({0, 3, 0});
    pistol->WeaponFlip();
    EXPECT_EQ(pistol->isFlip, c.flipped) << c.spawnerX;
  }
  EXPECT_FLOAT_EQ(pistol->spawnButtlet->transform().localPosition().y, -0.124f);
  EXPECT_FLOAT_EQ(pistol->point->transform().localPosition().y, -0.089f);
}

TEST_F(FirearmTest, AShotgunFansItsPelletsAroundTheAimSharingTheDamage) {
  auto* shotgun = Weapon<game::ShotGunWeapon>("Shotgun", {0, 3, 0});
  ASSERT_TRUE(shotgun);
  // The spec's case, on the shipped shotgun: four pellets five degrees apart.
  shotgun->totalBulletOneShot = 4;
  shotgun->offSetDirection = 5;
  stage.ctx.Step(kFrame);
  const Vec3 p = shotgun->transform().position();
  const float aim = std::atan2(3 - p.y, 10 - p.x) * 57.29578f;
  shotgun->GunShot({10, 3, 0}, {10 - p.x, 3 - p.y});
  std::vector<float> angles;
  for (auto* b : stage.ctx.FindObjectsOfType<game::GunBullet>()) {
    float a = b->transform().rotation();
    angles.push_back(a > 180 ? a - 360 : a);
    EXPECT_FLOAT_EQ(b->damage, shotgun->WeaponDamage / 4);
  }
  std::sort(angles.begin(), angles.end());
  ASSERT_EQ(angles.size(), 4u);
  const float expected[] = {-10, -5, 0, 5};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], aim + expected[i], 0.01f);
}

TEST_F(FirearmTest, APistolOrShotgunIsSlowedOnEveryAimFrameARifleKeepsItsSpeed) {
  auto* pistol = Weapon<game::PistolWeapon>("Pistol", {-4, 3, 0});
  auto* shotgun = Weapon<game::ShotGunWeapon>("Shotgun", {0, 3, 0});
  auto* rifle = Weapon<game::GunWeapon>("Sniper", {4, 3, 0});
  ASSERT_TRUE(pistol && shotgun && rifle);
  for (int aim = 0; aim < 3; ++aim) {  // the first aim fires, the next ones do not
    for (game::FirearmCore* w : std::initializer_list<game::FirearmCore*>{pistol, shotgun, rifle})
      w->body()->SetVelocity({30, 0});
    pistol->GunShot({0, 10, 0}, {4, 7});
    shotgun->GunShot({0, 10, 0}, {0, 7});
    rifle->Shot(Screen({4, 10, 0}));
    EXPECT_NEAR(pistol->body()->velocity().Magnitude(), 10, 1e-3f) << aim;
    EXPECT_NEAR(shotgun->body()->velocity().Magnitude(), 10, 1e-3f) << aim;
    EXPECT_NEAR(rifle->body()->velocity().Magnitude(), 30, 1e-3f) << aim;
    stage.ctx.Step(kFrame);
  }
  // The rifle, flung after its own round, does not catch it.
  int flying = 0;
  for (auto* b : stage.ctx.FindObjectsOfType<game::GunBullet>()) flying += b->gameObject().name() == "SniperBullet";
  EXPECT_EQ(flying, 1);
}

TEST_F(FirearmTest, ABulletLeavesASparkOnScenerySparesABodyPartAndGoesBackToItsPool) {
  game::CharacterControl* figure = stage.Spawn(game::PoolName::Character, 3);
  stage.Run(1);
  auto figureHp = [&] {
    float sum = 0;
    for (auto* part : figure->gameObject().GetComponentsInChildren<game::CharacterPart>()) sum += part->_hp;
    return sum;
  };
  const float hp = figureHp();
  const Vec3 at = FigureStage::Part(figure, "body-1")->transform().position();

  auto* onFigure = Projectile<game::GunBullet>("Bullet");
  onFigure->Init({at.x - 3, at.y, 0}, {1, 0, 0}, 10, 0, 40);
  stage.Run(0.3f);
  EXPECT_LT(figureHp(), hp) << "the figure was hit";
  EXPECT_FALSE(onFigure->gameObject().activeSelf()) << "back in its pool";
  EXPECT_EQ(stage.pool->ObjectNumber(game::PoolName::BulletExplosionRed), 0);

  auto* onGround = Projectile<game::GunBullet>("Bullet");
  onGround->Init({-3, 2, 0}, {0, -1, 0}, 10, -90, 40);
  stage.Run(0.1f);
  EXPECT_FALSE(onGround->gameObject().activeSelf());
  auto sparks = stage.ctx.FindObjectsOfType<engine::ParticleSystem>();
  GameObject* spark = nullptr;
  for (auto* p : sparks)
    if (p->gameObject().name() == "BulletExplosionRed" && p->gameObject().activeInHierarchy()) spark = &p->gameObject();
  ASSERT_TRUE(spark);
  EXPECT_NEAR(spark->transform().position().y, 0.2f, 0.2f) << "where the bullet met the ground";
  EXPECT_FLOAT_EQ(spark->transform().localScale().x, 0.3f);
  stage.Run(0.5f);
  EXPECT_FALSE(spark->activeInHierarchy()) << "the pool took it back after 0.5 s";
}

TEST_F(FirearmTest, AnUnhitBulletGoesBackToItsPoolFarOutsideThePlayArea) {
  // The shipped map's walls bound the play area.
  game::RegisterInput();
  GameObject* map = engine::Instantiate(stage.ctx.templates().Get("MapBlocks"), Vec3{}, 0);
  ASSERT_TRUE(map);
  stage.ctx.Step(kFrame);
  auto* stray = Projectile<game::GunBullet>("Bullet");
  stray->Init({18.5f, 1, 0}, {1, 0, 0}, 10, 0, 10);  // outside the right wall, flying away from it
  stage.Run(0.5f);
  EXPECT_TRUE(stray->gameObject().activeSelf()) << "still near the play area";
  stage.Run(1.5f);
  EXPECT_FALSE(stray->gameObject().activeSelf());
  EXPECT_TRUE(game::BulletCore::IsFarOutside({0, 5.5f + game::BulletCore::kFarOutside + 1}));
  EXPECT_FALSE(game::BulletCore::IsFarOutside({0, 5.5f + game::BulletCore::kFarOutside - 1}));
}

TEST_F(FirearmTest, ASniperBulletAcrossAForearmAtFullSpeedHitsItAtEveryOffsetAlongItsPath) {
  game::CharacterControl* figure = stage.Spawn(game::PoolName::Character, 0);
  stage.Run(2);
  ASSERT_TRUE(FigureStage::Standing(figure));
  game::CharacterPart* forearm = FigureStage::Part(figure, "lower-arm-L");
  // One bullet a trial from the left across the forearm, each starting a little further along
  // one frame's flight (0.67 units at 40 units a second), so the forearm meets every phase.
  const int trials = 16;
  int hits = 0;
  for (int i = 0; i < trials; ++i) {
    // Low on the forearm, clear of the upper arm.
    const Vec3 arm = forearm->transform().TransformPoint({0, -0.12f, 0});
    const float before = forearm->_hp;
    auto* bullet = Projectile<game::GunBullet>("SniperBullet");
    const float offset = (40 * kFrame) * static_cast<float>(i) / trials;
    bullet->Init({arm.x - 3 + offset, arm.y, 0}, {1, 0, 0}, 0.5f, 0, 40);
    stage.Run(0.2f);
    hits += forearm->_hp < before;
    EXPECT_FALSE(bullet->gameObject().activeSelf()) << i;
    stage.Run(0.8f);  // the arm settles
  }
  EXPECT_EQ(hits, trials);
}

TEST_F(FirearmTest, AnArrowSticksInAPartAndGoesWithItsFigureAndInSceneryAfter12Seconds) {
  game::CharacterControl* figure = stage.Spawn(game::PoolName::Character, 3);
  stage.Run(1);
  game::CharacterPart* body = FigureStage::Part(figure, "body-1");
  const Vec3 at = body->transform().position();
  auto* inFigure = Projectile<game::ArrowBullet>("Arrow");
  ASSERT_EQ(inFigure->gameObject().name(), "Arrow");
  inFigure->Init({at.x - 3, at.y, 0}, {1, 0, 0}, 10, 0, 30);
  stage.Run(0.3f);
  ASSERT_TRUE(inFigure->IsStuck());
  ASSERT_TRUE(inFigure->transform().parent());
  EXPECT_TRUE(inFigure->transform().parent()->gameObject().GetComponent<game::CharacterPart>()) << "in a body part";
  EXPECT_TRUE(inFigure->transform().IsChildOf(&figure->transform()));
  stage.Run(13);
  EXPECT_TRUE(inFigure->gameObject().activeInHierarchy()) << "stuck in a figure, it does not count down";

  auto* inGround = Projectile<game::ArrowBullet>("Arrow");
  inGround->Init({-3, 2, 0}, {0, -1, 0}, 10, -90, 30);
  stage.Run(0.3f);
  ASSERT_TRUE(inGround->IsStuck());
  const Vec3 stuckAt = inGround->transform().position();
  stage.Run(11.5f);
  EXPECT_TRUE(inGround->gameObject().activeSelf());
  EXPECT_NEAR(inGround->transform().position().y, stuckAt.y, 1e-3f) << "frozen where it stuck";
  stage.Run(0.5f);
  EXPECT_FALSE(inGround->gameObject().activeSelf()) << "back after 12 s";

  // The figure goes, and the arrow with it.
  figure->RemoveObject();
  stage.Run(0.1f);
  EXPECT_FALSE(inFigure->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace figures_test
