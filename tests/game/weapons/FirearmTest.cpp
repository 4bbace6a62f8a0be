// The firearms and their projectiles on the shipped play scene (the headless stage: map with
// its walls and floor, touch input, pools, spawner), the weapons placed through the spawner
// and held and aimed by touches through the real input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "characters/Pixel2DCaculate.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/templates.h"
#include "spawn/PoolByID.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"
#include "weapons/ArrowBullet.h"
#include "weapons/BowWeapon.h"
#include "weapons/GunBullet.h"
#include "weapons/GunWeapon.h"
#include "weapons/MolotovCocktailWeapon.h"
#include "weapons/PistolWeapon.h"
#include "weapons/ShotGunWeapon.h"
#include "weapons/TimeGenadeWeapon.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::PoolName;

constexpr float kFrame = 1.0f / 60;
// Degrees in one radian; it turns the result of atan2 into degrees, the unit in which the
// transforms give their rotation.
constexpr float kRad2Deg = 57.29578f;

// GoogleTest builds a new fixture for each test, so each one starts on its own stage with its own
// floor height. Heights in the tests are given relative to that floor, which the constructor can
// read only once the stage has been built from the listed parts.
class FirearmTest : public ::testing::Test {
 protected:
  FirearmTest()
      : s({.parts = {"Camera Rig", "Map", "Touch Input", "GameManager", "PoolManager", "PoolByID", "SpawnSystem",
                     "audio/SoundManager.json"}}) {
    floor = s.FloorTop();
  }

  // Placed by the spawner, as a tap in spawn mode places it, and left to settle.
  template <class W>
  W* Place(PoolName kind, Vec2 at) {
    // A spawn that yields no object, or one of another class, leaves a null pointer here. The half
    // second runs either way, so it is up to the caller to assert the result before using it.
    auto* w = dynamic_cast<W*>(s.Spawn(kind, at));
    s.Run(0.5f);
    return w;
  }
  game::CharacterControl* Figure(float x) {
    auto* f = dynamic_cast<game::CharacterControl*>(s.Spawn(PoolName::Character, {x, floor + 1.3f}));
    s.Run(1);
    return f;
  }
  static game::CharacterPart* Part(game::CharacterControl* figure, const char* name) {
    // A null figure or a child that is not found gives null instead of failing here, so the caller
    // decides whether a missing part ends the test.
    engine::Transform* t = figure ? figure->transform().Find(name) : nullptr;
    return t ? t->gameObject().GetComponent<game::CharacterPart>() : nullptr;
  }
  static float FigureHp(game::CharacterControl* figure) {
    float sum = 0;
    // The sum runs over all the parts, so a hit lowers it whichever part takes the damage.
    for (auto* part : figure->gameObject().GetComponentsInChildren<game::CharacterPart>()) sum += part->_hp;
    return sum;
  }
  // The first finger on the weapon's grip: the touch selects it.
  std::int64_t Hold(game::FirearmCore* w) {
    // The press goes to the weapon's grip point, which is not the same as its pivot. The tests
    // here never lift this finger, so the weapon stays held while a second finger aims.
    const Vec3 grip = w->point->transform().position();
    const std::int64_t finger = s.Press({grip.x, grip.y});
    EXPECT_EQ(w->DragState, game::DragState::Selection);
    return finger;
  }
  template <class P>
  P* Projectile(const char* name) {
    // The copy comes out at the origin without rotation. That is only a placeholder: each test
    // calls Init straight afterwards with the real start, direction and speed, before a frame
    // runs.
    return game::PoolByID::Instance()->GetFromPool<P>(s.ctx.templates().Get(name), Vec3{}, 0);
  }
  std::size_t Copies(const char* name) { return game::PoolByID::Instance()->CopyCount(s.ctx.templates().Get(name)); }

  stage::Stage s;
  float floor = 0;
};

TEST_F(FirearmTest, ASecondFingerHeldStillFiresOnItsFirstRestingFrameAndThenAboutOnceASecond) {
  // The bow ships with one shot a second; its arrows stick in the left wall and stay there.
  auto* bow = Place<game::BowWeapon>(PoolName::Bow, {-5, floor + 0.5f});
  ASSERT_TRUE(bow);
  // The expected shot frames below hold only for this rate, so a changed template stops the test
  // here and not at a puzzling list of frames.
  ASSERT_EQ(bow->bulletPerSecond, 1);
  Hold(bow);
  s.input().Down(s.Screen({-9, floor + 2}));
  std::vector<int> shotFrames;
  std::size_t seen = Copies("Arrow");
  // The loop covers the shots at frames 1, 62, 123 and 184 and ends before the next one would be
  // due, at 245.
  for (int frame = 0; frame < 210; ++frame) {  // 3.5 s
    s.Step(1);
    // An arrow stuck in scenery keeps its place for 12 s, so none goes back to the pool within
    // these 3.5 s and a change in the count can only mean a new shot.
    if (Copies("Arrow") != seen) shotFrames.push_back(frame);
    seen = Copies("Arrow");
  }
  // Frame 0 is the touch-down; the first resting frame fires; then a shot once more than 1 s
  // has gathered (61 frames).
  EXPECT_EQ(shotFrames, (std::vector<int>{1, 62, 123, 184}));
}

TEST_F(FirearmTest, ATapOnlySecondFingerMirrorsTowardsTheFigureAndFiresNothing) {
  Figure(-5);
  auto* gun = Place<game::GunWeapon>(PoolName::AK47, {0, floor + 0.5f});
  ASSERT_TRUE(gun);
  ASSERT_FALSE(gun->isFlip);
  Hold(gun);
  // The tap lands to the right of the gun while the figure stands to its left. A gun that ends up
  // mirrored therefore turned towards the figure, not towards the finger.
  s.Tap({3, floor + 3});
  s.Run(0.5f);
  EXPECT_EQ(Copies("Bullet"), 0u);
  EXPECT_TRUE(gun->isFlip) << "the figure is to its left";
  EXPECT_TRUE(gun->spriteObject->transform().localMirrored());
  // Index 1 of the paired arrays holds the mirrored setting: the muzzle, the grip and the active
  // collider must all change over together with the sprite.
  EXPECT_FLOAT_EQ(gun->spawnButtlet->transform().localPosition().y, gun->bulletSpawns[1]);
  EXPECT_FLOAT_EQ(gun->point->transform().localPosition().y, gun->points[1]);
  ASSERT_EQ(gun->cols.size(), 2u);
  EXPECT_FALSE(gun->cols[0]->enabled());
  EXPECT_TRUE(gun->cols[1]->enabled());
}

TEST_F(FirearmTest, WithNoLivingFigureTheMirrorFacesTheSpawner) {
  auto* pistol = Place<game::PistolWeapon>(PoolName::Pistol, {0, floor + 0.5f});
  ASSERT_TRUE(pistol);
  Hold(pistol);
  engine::Transform& spawner = game::SpawnSystem::Instance()->transform();
  struct Case {
    float dx;  // the spawner's offset from the pistol
    bool flipped;
  };
  // Two cases on the same side follow each other to show that WeaponFlip sets the side and does
  // not merely toggle it. The last case must stay a mirrored one, because the offsets checked
  // after the loop are those of the mirrored pistol.
  for (Case c : {Case{-5, true}, Case{-1, true}, Case{4, false}, Case{-2, true}}) {
    const Vec3 p = pistol->transform().position();
    spawner.SetPosition({p.x + c.dx, p.y, 0});
    pistol->WeaponFlip();
    EXPECT_EQ(pistol->isFlip, c.flipped) << c.dx;
  }
  EXPECT_FLOAT_EQ(pistol->spawnButtlet->transform().localPosition().y, -0.124f);
  EXPECT_FLOAT_EQ(pistol->point->transform().localPosition().y, -0.089f);
}

TEST_F(FirearmTest, AFireRateThatIsNotAPositiveNumberIsReportedAndFiresOnceASecond) {
  // The rate is changed on the template itself, so the pistols placed afterwards start with the
  // bad value.
  auto* shipped = s.ctx.templates().Get("Pistol")->GetComponent<game::PistolWeapon>();
  // NaN needs its own case: every ordered comparison with it is false, so a plain test for zero or
  // less would let it through.
  for (float bad : {0.0f, -2.0f, std::nanf("")}) {
    shipped->bulletPerSecond = bad;
    // The log is emptied before the pistol is placed, because the warning comes while it is being
    // set up. A count of exactly one also shows that the half second of settling does not repeat
    // it.
    engine::Log::Clear();
    auto* pistol = Place<game::PistolWeapon>(PoolName::Pistol, {0, floor + 0.5f});
    ASSERT_TRUE(pistol);
    EXPECT_EQ(pistol->rateOfFireSeconds(), 1) << bad;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u) << bad;
  }
}

TEST_F(FirearmTest, AShotgunFansItsPelletsAroundTheAimSharingTheDamage) {
  auto* shotgun = Place<game::ShotGunWeapon>(PoolName::Shotgun, {0, floor + 0.5f});
  ASSERT_TRUE(shotgun);
  // The shipped shotgun with four pellets five degrees apart.
  shotgun->totalBulletOneShot = 4;
  shotgun->offSetDirection = 5;
  const Vec3 p = shotgun->transform().position();
  const Vec3 target{6, floor + 3, 0};
  const float aim = std::atan2(target.y - p.y, target.x - p.x) * kRad2Deg;
  // The shot is made directly, and no frame runs before the pellets are collected, so none has yet
  // hit anything or gone back to its pool.
  shotgun->GunShot(target, {target.x - p.x, target.y - p.y});
  std::vector<float> angles;
  for (auto* b : s.ctx.FindObjectsOfType<game::GunBullet>()) {
    const float a = b->transform().rotation();
    // Angles above 180 are brought into the range up to 180, so that 355 counts as -5 and sorting
    // keeps neighbouring pellets together.
    angles.push_back(a > 180 ? a - 360 : a);
    EXPECT_FLOAT_EQ(b->damage, shotgun->WeaponDamage / 4);
  }
  std::sort(angles.begin(), angles.end());
  ASSERT_EQ(angles.size(), 4u);
  // With an even number the fan is not symmetrical: pellet i is turned by (i - 4 / 2) * 5 degrees,
  // which gives -10, -5, 0 and 5, so one pellet flies exactly along the aim.
  const float steps[] = {-10, -5, 0, 5};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], aim + steps[i], 0.01f);
}

TEST_F(FirearmTest, APistolOrShotgunIsSlowedOnEveryAimFrameARifleKeepsItsSpeed) {
  auto* pistol = Place<game::PistolWeapon>(PoolName::Pistol, {-4, floor + 0.5f});
  auto* shotgun = Place<game::ShotGunWeapon>(PoolName::Shotgun, {0, floor + 0.5f});
  auto* rifle = Place<game::GunWeapon>(PoolName::Sniper, {4, floor + 0.5f});
  ASSERT_TRUE(pistol && shotgun && rifle);
  // The speed is set back to 30 before each aim. If only a real shot slowed the weapon, the second
  // and third passes would still measure 30 for the pistol and the shotgun.
  for (int aim = 0; aim < 3; ++aim) {  // the first aim fires, the next ones do not
    for (game::FirearmCore* w : std::initializer_list<game::FirearmCore*>{pistol, shotgun, rifle})
      w->body()->SetVelocity({30, 0});
    pistol->GunShot({-4, floor + 5, 0}, {0, 5});
    shotgun->GunShot({0, floor + 5, 0}, {0, 5});
    // The rifle is aimed through Shot, which takes a screen position, whereas the two GunShot
    // calls take the world target and the direction to it.
    rifle->Shot(s.Screen({4, floor + 5}));
    EXPECT_NEAR(pistol->body()->velocity().Magnitude(), 10, 1e-3f) << aim;
    EXPECT_NEAR(shotgun->body()->velocity().Magnitude(), 10, 1e-3f) << aim;
    EXPECT_NEAR(rifle->body()->velocity().Magnitude(), 30, 1e-3f) << aim;
    s.Step(1);
  }
  // The rifle, flung after its own round, does not catch it.
  int flying = 0;
  // The rounds are told apart by name, since the shotgun's pellets are GunBullets as well.
  for (auto* b : s.ctx.FindObjectsOfType<game::GunBullet>()) flying += b->gameObject().name() == "SniperBullet";
  EXPECT_EQ(flying, 1);
}

TEST_F(FirearmTest, ABulletLeavesASparkOnScenerySparesABodyPartAndGoesBackToItsPool) {
  game::CharacterControl* figure = Figure(3);
  const float hp = FigureHp(figure);
  const Vec3 at = Part(figure, "body-1")->transform().position();
  // Gathers the spark effects in play at the moment of the call. The last check relies on an
  // effect that has gone back to its pool no longer being found.
  auto sparksLive = [&] {
    std::vector<GameObject*> out;
    for (auto* p : s.ctx.FindObjectsOfType<engine::ParticleSystem>())
      if (p->gameObject().name() == "BulletExplosionRed") out.push_back(&p->gameObject());
    return out;
  };

  auto* onFigure = Projectile<game::GunBullet>("Bullet");
  onFigure->Init({at.x - 3, at.y, 0}, {1, 0, 0}, 10, 0, 40);
  s.Run(0.3f);
  EXPECT_LT(FigureHp(figure), hp) << "the figure was hit";
  int holes = 0;  // see-through pixels the clean sprites do not have
  for (auto* painter : figure->gameObject().GetComponentsInChildren<game::Pixel2DCaculate>()) {
    // A pixel counts as a hole only if it is transparent now and was not in the source texture,
    // which leaves out the empty border of a sprite. The shared index requires both arrays to have
    // the same layout.
    const std::vector<engine::Color32> shown = painter->WorkingPixels(), clean = painter->tex->GetPixels32();
    for (std::size_t i = 0; i < shown.size(); ++i) holes += shown[i].a == 0 && clean[i].a != 0;
  }
  EXPECT_GT(holes, 0) << "the bullet left a wound where it struck";
  EXPECT_FALSE(onFigure->gameObject().activeSelf()) << "back in its pool";
  EXPECT_TRUE(sparksLive().empty()) << "a body part shows its own hit effect";

  auto* onFloor = Projectile<game::GunBullet>("Bullet");
  onFloor->Init({-3, floor + 2, 0}, {0, -1, 0}, 10, -90, 40);
  // Two units at 40 a second take 0.05 s, so the bullet has landed after 0.1 s while its spark
  // still has most of its 0.5 s left. A much longer run would find the spark already gone.
  s.Run(0.1f);
  EXPECT_FALSE(onFloor->gameObject().activeSelf());
  const std::vector<GameObject*> sparks = sparksLive();
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_NEAR(sparks[0]->transform().position().y, floor + 0.2f, 0.2f) << "where the bullet met the floor";
  EXPECT_FLOAT_EQ(sparks[0]->transform().localScale().x, 0.3f);
  s.Run(0.5f);
  EXPECT_TRUE(sparksLive().empty()) << "the pool took it back after 0.5 s";
}

// A bullet that meets a bomb sets it off, as a contact with any projectile does.
TEST_F(FirearmTest, ABulletSetsOffATimeBombAndAFireBottle) {
  auto* bomb = Place<game::TimeGenadeWeapon>(PoolName::TimeBomb, {-3, floor + 0.3f});
  auto* bottle = Place<game::MolotovCocktailWeapon>(PoolName::MolotovCocktail, {3, floor + 0.3f});
  ASSERT_TRUE(bomb && bottle);
  for (game::WeaponCore* target : std::initializer_list<game::WeaponCore*>{bomb, bottle}) {
    // The position is read inside the loop, after the first target has gone off, so the second
    // bullet is lined up with wherever the bottle is by then.
    const Vec3 at = target->transform().position();
    auto* bullet = Projectile<game::GunBullet>("Bullet");
    bullet->Init({at.x - 2, at.y, 0}, {1, 0, 0}, 10, 0, 40);
    s.Run(0.2f);
    EXPECT_EQ(target->UtilityState, game::UtilityState::Broken) << target->gameObject().name() << " went off";
  }
}

TEST_F(FirearmTest, AnUnhitBulletGoesBackToItsPoolFarOutsideThePlayArea) {
  auto* stray = Projectile<game::GunBullet>("Bullet");
  stray->Init({18.5f, floor + 1, 0}, {1, 0, 0}, 10, 0, 10);  // outside the right wall, flying away from it
  // At 10 units a second the bullet has gone from 18.5 to 23.5 after this run, and to 38.5 after
  // the next; the limit has to lie between the two.
  s.Run(0.5f);
  EXPECT_TRUE(stray->gameObject().activeSelf()) << "still near the play area";
  s.Run(1.5f);
  EXPECT_FALSE(stray->gameObject().activeSelf());
  // Measured from the map's walls.
  const float top = 5.5f - 0.8f;
  // The limit above the map is 4.7 plus kFarOutside. One point lies half a unit beyond it and the
  // other half a unit short, so a shift of the limit by more than that fails one of the two
  // checks.
  EXPECT_TRUE(game::BulletCore::IsFarOutside({0, top + game::BulletCore::kFarOutside + 0.5f}));
  EXPECT_FALSE(game::BulletCore::IsFarOutside({0, top + game::BulletCore::kFarOutside - 0.5f}));
}

TEST_F(FirearmTest, ASniperBulletAcrossAForearmAtFullSpeedHitsItAtEveryOffsetAlongItsPath) {
  game::CharacterControl* figure = Figure(0);
  s.Run(1);
  game::CharacterPart* forearm = Part(figure, "lower-arm-L");
  ASSERT_TRUE(forearm);
  // One bullet a trial from the left across the forearm, each starting a little further along
  // one frame's flight (0.67 units at 40 units a second), so the forearm meets every phase.
  const int trials = 16;
  int hits = 0;
  for (int i = 0; i < trials; ++i) {
    // Low on the forearm, clear of the upper arm.
    const Vec3 arm = forearm->transform().TransformPoint({0, -0.12f, 0});
    const float before = forearm->_hp;
    auto* bullet = Projectile<game::GunBullet>("SniperBullet");
    // Each trial starts about 0.042 units further on. The last offset is 0.625, just short of a
    // whole frame's flight, which would only repeat the first trial.
    const float offset = (40 * kFrame) * static_cast<float>(i) / trials;
    bullet->Init({arm.x - 3 + offset, arm.y, 0}, {1, 0, 0}, 0.5f, 0, 40);
    s.Run(0.2f);
    // The forearm's own health is compared, not the figure's total, so a bullet that struck
    // another part does not count as a hit.
    hits += forearm->_hp < before;
    // The bullet needs about 0.075 s to reach the arm. One that passed through would still be
    // flying after 0.2 s, so a switched-off bullet has struck something.
    EXPECT_FALSE(bullet->gameObject().activeSelf()) << i;
    s.Run(0.8f);  // the arm settles
  }
  EXPECT_EQ(hits, trials);
}

TEST_F(FirearmTest, AnArrowSticksInAPartAndGoesWithItsFigureAndInSceneryAfter12Seconds) {
  game::CharacterControl* figure = Figure(3);
  const Vec3 at = Part(figure, "body-1")->transform().position();
  auto* inFigure = Projectile<game::ArrowBullet>("Arrow");
  ASSERT_EQ(inFigure->gameObject().name(), "Arrow");
  inFigure->Init({at.x - 3, at.y, 0}, {1, 0, 0}, 10, 0, 30);
  s.Run(0.3f);
  ASSERT_TRUE(inFigure->IsStuck());
  ASSERT_TRUE(inFigure->transform().parent());
  EXPECT_TRUE(inFigure->transform().parent()->gameObject().GetComponent<game::CharacterPart>()) << "in a body part";
  EXPECT_TRUE(inFigure->transform().IsChildOf(&figure->transform()));
  // Longer than the 12 s after which an arrow in scenery is taken back, so a countdown running
  // here would have removed it.
  s.Run(13);
  EXPECT_TRUE(inFigure->gameObject().activeInHierarchy()) << "stuck in a figure, it does not count down";

  auto* inFloor = Projectile<game::ArrowBullet>("Arrow");
  inFloor->Init({-3, floor + 2, 0}, {0, -1, 0}, 10, -90, 30);
  s.Run(0.3f);
  ASSERT_TRUE(inFloor->IsStuck());
  const Vec3 stuckAt = inFloor->transform().position();
  // The arrow reaches the floor after about 0.07 s of the 0.3 s run, so it has been stuck for some
  // 11.7 s after this run and 12.2 s after the next, on either side of the 12 s limit.
  s.Run(11.5f);
  EXPECT_TRUE(inFloor->gameObject().activeSelf());
  EXPECT_NEAR(inFloor->transform().position().y, stuckAt.y, 1e-3f) << "frozen where it stuck";
  s.Run(0.5f);
  EXPECT_FALSE(inFloor->gameObject().activeSelf()) << "back after 12 s";

  // The figure goes, and the arrow with it.
  figure->RemoveObject();
  s.Run(0.1f);
  // activeInHierarchy is also false when only a parent is switched off, so the check holds whether
  // the arrow was switched off itself or merely disappeared with its figure.
  EXPECT_FALSE(inFigure->gameObject().activeInHierarchy());
}

}  // namespace
