/*
 * Checks how UtilityCollision turns a contact on a body part into calls on the damage receiver of
 * the same part. The other object's tag selects the rule, and the rule sets the order of the calls
 * as well as their values, so the tests compare both. Most contacts are made by hand and passed
 * straight to OnContact, which keeps speeds and points exact; the last test lets the physics
 * produce one. The context has to be stepped once before the first hit, since the collision looks
 * up its receiver and figure at start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ObjectsTestSupport.h"
#include "objects/UtilityCollision.h"

namespace {

using engine::ContactPoint2D;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::ParticleType;
using objects_test::FakeBullet;
using objects_test::FakeMelee;
using objects_test::RecordingDamage;

class UtilityCollisionTest : public objects_test::ObjectsTest {
 protected:
  UtilityCollisionTest() {
    figure = MakeFigure({0, 0, 0});
    part = &figure->transform().Find("body-1")->gameObject();
    // Added before the step below so that the collision's lookup finds it.
    receiver = part->AddComponent<RecordingDamage>();
    collision = part->AddComponent<game::UtilityCollision>();
    ctx.Step(0.02f);  // Start: the references are looked up
  }
  // Carries no collider, so the physics makes no contact with it and only Hit delivers one.
  GameObject* Other(const std::string& tag, Vec3 at = {2, 0, 0}) {
    GameObject* go = GameObject::Create("Other");
    go->SetTag(tag);
    go->transform().SetPosition(at);
    return go;
  }
  // The points are moved into the fixture so that they stay alive throughout OnContact, however
  // the contact refers to them. With none given, the rules fall back on the other object's
  // position.
  void Hit(GameObject* other, Vec2 relativeVelocity, std::vector<ContactPoint2D> points = {}) {
    pointStore = std::move(points);
    collision->OnContact({other, relativeVelocity, pointStore});
  }

  objects_test::RecordingCore* figure = nullptr;
  GameObject* part = nullptr;
  RecordingDamage* receiver = nullptr;
  game::UtilityCollision* collision = nullptr;
  std::vector<ContactPoint2D> pointStore;
};

TEST_F(UtilityCollisionTest, AMeleeHitDealsTheImpactSpeedFrom10UpCappedAt100) {
  // Checks the lookups first; with an empty reference the hits below would fail for a misleading
  // reason.
  ASSERT_EQ(collision->UtilityDamage.Get(), receiver);
  ASSERT_EQ(collision->Utility.Get(), figure);
  struct Case {
    float speed;
    bool hit;
    float damage;
  };
  // 9.9 and 10 pin the threshold as inclusive; 250 shows the cap on the damage, while the force
  // keeps the full 250.
  for (const Case& c : {Case{9.9f, false, 0}, Case{10, true, 10}, Case{42, true, 42}, Case{250, true, 100}}) {
    receiver->calls.clear();
    GameObject* axe = Other("Melee", {1, 2, 0});
    Hit(axe, {0, -c.speed});
    if (!c.hit) {
      EXPECT_TRUE(receiver->calls.empty()) << c.speed;
      continue;
    }
    ASSERT_EQ(receiver->Ops(), (std::vector<std::string>{"Damage4", "Effect", "AddForce"})) << c.speed;
    const auto& dmg = receiver->calls[0];
    EXPECT_FLOAT_EQ(dmg.damage, c.damage);
    EXPECT_EQ(dmg.direction, (Vec3{0, -1, 0}));
    EXPECT_EQ(dmg.position, (Vec3{1, 2, 0}));  // where the weapon is
    EXPECT_FLOAT_EQ(dmg.force, c.speed);       // the uncapped speed
    EXPECT_EQ(receiver->calls[2].direction, (Vec3{0, -1, 0}));
    EXPECT_FLOAT_EQ(receiver->calls[2].scale, 12.5f);
    EXPECT_FLOAT_EQ(receiver->calls[2].max, 10);
  }

  // With a contact point the blade wounds where it struck, not at its own middle.
  receiver->calls.clear();
  // The point differs from the weapon's position (1, 2), so the check below can tell which of the
  // two was used.
  ContactPoint2D struck;
  struck.point = {0.2f, 1.3f};
  Hit(Other("Melee", {1, 2, 0}), {0, -42}, {struck});
  ASSERT_EQ(receiver->Ops(), (std::vector<std::string>{"Damage4", "Effect", "AddForce"}));
  EXPECT_EQ(receiver->calls[0].position, (Vec3{0.2f, 1.3f, 0}));
}

TEST_F(UtilityCollisionTest, AnElementalBladeLightsThePartBeforeTheDamage) {
  GameObject* sword = Other("Melee");
  FakeMelee* blade = sword->AddComponent<FakeMelee>();
  blade->particle = ParticleType::Ice;
  // Kept different from the impact speed of 30 so the two cannot be confused: 7 comes back as the
  // particle rate, 30 as the damage.
  blade->meleeDamage = 7;
  Hit(sword, {30, 0});
  ASSERT_EQ(receiver->Ops(), (std::vector<std::string>{"AddParticle", "Damage4", "Effect", "AddForce"}));
  EXPECT_EQ(receiver->calls[0].particle, ParticleType::Ice);
  EXPECT_FLOAT_EQ(receiver->calls[0].scale, 7);
  EXPECT_FLOAT_EQ(receiver->calls[1].damage, 30);  // the impact, not the blade's own damage
}

TEST_F(UtilityCollisionTest, AHeavyObjectDamagesThroughAtMostFiveFastContactPoints) {
  GameObject* block = Other("Object");
  auto point = [](float x, float speed) {
    ContactPoint2D p;
    p.point = {x, 0};
    p.relativeVelocity = {speed, 0};
    return p;
  };
  // Points 1 to 5 are visited; of those only speeds above 15 count. 6 to 8 are never read.
  Hit(block, {50, 0},
      {point(1, 20), point(2, 10), point(3, 16), point(4, 30), point(5, 15), point(6, 40), point(7, 50), point(8, 60)});
  // Points 1, 3 and 4 pass with 20, 16 and 30; 10 is too slow and exactly 15 does not count. Slow
  // points still use up one of the five visits. Each passing point gives a damage and an effect
  // call, and this rule adds no push.
  ASSERT_EQ(receiver->Ops(), (std::vector<std::string>{"Damage4", "Effect", "Damage4", "Effect", "Damage4", "Effect"}));
  const float xs[] = {1, 3, 4};
  const float forces[] = {20, 16, 30};
  for (int i = 0; i < 3; ++i) {
    // Calls come in pairs, so the damage of hit i is at 2i and its effect at 2i + 1.
    const auto& d = receiver->calls[2 * static_cast<std::size_t>(i)];
    // The damage is the speed of the whole impact, while the force is that of the single point.
    EXPECT_FLOAT_EQ(d.damage, 50);
    EXPECT_EQ(d.position, (Vec3{xs[i], 0, 0}));
    EXPECT_FLOAT_EQ(d.force, forces[i]);
    EXPECT_EQ(d.direction, (Vec3{1, 0, 0}));
    EXPECT_EQ(receiver->calls[2 * i + 1].direction, (Vec3{-1, 0, 0}));  // the effect faces back
  }

  receiver->calls.clear();
  // The point alone would pass at 90, so the whole impact must be checked before any point is
  // read.
  Hit(block, {14.9f, 0}, {point(1, 90)});  // the whole impact is too soft
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(UtilityCollisionTest, ABulletHitsWithItsOwnDamageAlongItsFlight) {
  GameObject* shot = Other("Bullet", {-1, 0, 0});
  FakeBullet* bullet = shot->AddComponent<FakeBullet>();
  bullet->damage = 25;
  bullet->sizeEffect = 2;
  bullet->direction = {1, 0, 0};
  Hit(shot, {40, 0});
  ASSERT_EQ(receiver->Ops(), (std::vector<std::string>{"Damage4", "Effect", "AddForce"}));
  EXPECT_FLOAT_EQ(receiver->calls[0].damage, 25);
  // The flight direction is multiplied by the size effect: 1 x 2.
  EXPECT_EQ(receiver->calls[0].direction, (Vec3{2, 0, 0}));
  EXPECT_EQ(receiver->calls[0].position, (Vec3{-1, 0, 0}));
  EXPECT_FLOAT_EQ(receiver->calls[0].force, 40);
  // The push is the relative velocity times the size effect, 40 x 2, and is not normalised.
  EXPECT_EQ(receiver->calls[2].direction, (Vec3{80, 0, 0}));
  EXPECT_FLOAT_EQ(receiver->calls[2].scale, 10 * 2);

  // With a contact point the hit lands there, on the part, not at the projectile's tail.
  receiver->calls.clear();
  ContactPoint2D struck;
  struck.point = {-0.3f, 0.1f};
  Hit(shot, {40, 0}, {struck});
  ASSERT_EQ(receiver->calls.size(), 3u);
  EXPECT_EQ(receiver->calls[0].position, (Vec3{-0.3f, 0.1f, 0}));

  // A push too small to notice gets the strong scale.
  receiver->calls.clear();
  // The push is now only 0.1 x 2 = 0.2, which switches the base scale from 10 to 35; the size
  // effect still doubles it to 70.
  Hit(shot, {0.1f, 0});
  ASSERT_EQ(receiver->calls.size(), 3u);
  EXPECT_FLOAT_EQ(receiver->calls[2].scale, 35 * 2);

  // Tagged as a bullet but carrying none: nothing to read, nothing happens.
  receiver->calls.clear();
  Hit(Other("Bullet"), {40, 0});
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(UtilityCollisionTest, AThrownBladeStabsWithItsOwnDamageAtAnySpeed) {
  GameObject* spear = Other("Melee-Dart");
  spear->AddComponent<FakeMelee>()->meleeDamage = 35;
  // Speed 1 is far below the 10 a plain "Melee" hit needs. Damage and effect point against the
  // relative velocity, the push along it.
  Hit(spear, {0, 1});
  ASSERT_EQ(receiver->Ops(), (std::vector<std::string>{"Damage2", "Effect", "AddForce"}));
  EXPECT_FLOAT_EQ(receiver->calls[0].damage, 35);
  EXPECT_EQ(receiver->calls[0].direction, (Vec3{0, -1, 0}));
  EXPECT_EQ(receiver->calls[1].direction, (Vec3{0, -1, 0}));
  EXPECT_EQ(receiver->calls[2].direction, (Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(receiver->calls[2].scale, 12.5f);
}

TEST_F(UtilityCollisionTest, OtherTagsAndAMovingFigureAreIgnored) {
  // Speed 80 would pass the melee and object limits, so only the tag can stop these hits. The
  // lower-case "melee" shows that the match is case-sensitive.
  for (const char* tag : {"People", "Weapon", "Untagged", "melee"}) Hit(Other(tag), {80, 0});
  EXPECT_TRUE(receiver->calls.empty());
  // The flag is set on the figure, not on the part, and blocks a hit that would otherwise record
  // three calls.
  figure->IsMovement = true;
  Hit(Other("Melee"), {80, 0});
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(UtilityCollisionTest, ALastingContactDealsATenthWithAGentlePushBack) {
  // Called directly, without a contact. 40 x 0.1 gives 4, and (0, 3) is normalised to (0, 1) for
  // the damage and reversed for the push.
  collision->AddDamageStay(Vec2{0, 3}, 40);
  ASSERT_EQ(receiver->Ops(), (std::vector<std::string>{"Damage2", "Effect", "AddForce"}));
  EXPECT_FLOAT_EQ(receiver->calls[0].damage, 4);
  EXPECT_EQ(receiver->calls[0].direction, (Vec3{0, 1, 0}));
  EXPECT_EQ(receiver->calls[2].direction, (Vec3{0, -1, 0}));
  EXPECT_FLOAT_EQ(receiver->calls[2].scale, 2.5f);
}

TEST_F(UtilityCollisionTest, APhysicalContactIsClassifiedByTheOtherCollidersTag) {
  // The part is a static box at (0, 1); a "Melee" box falls onto it fast.
  engine::Physics2D::SetGravity({0, 0});
  GameObject* axe = Other("Melee", {0, 3, 0});
  axe->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  auto* rb = axe->AddComponent<engine::Rigidbody2D>();
  // With gravity off the box keeps this speed until it lands, which is why about 30 damage can be
  // expected.
  rb->SetVelocity({0, -30});
  // Stops at the first recorded call so that a later contact cannot blur the result; the limit of
  // ten steps ends the loop if the box never touches.
  for (int i = 0; i < 10 && receiver->calls.empty(); ++i) ctx.Step(0.02f);
  ASSERT_FALSE(receiver->calls.empty());
  EXPECT_EQ(receiver->calls[0].op, "Damage4");
  EXPECT_NEAR(receiver->calls[0].damage, 30, 0.5f);
  EXPECT_NEAR(receiver->calls[0].direction.y, -1, 1e-3f);
}

}  // namespace
