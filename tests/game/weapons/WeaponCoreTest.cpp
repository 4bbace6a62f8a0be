// The base of firearms and explosives on a bare weapon: a dynamic box tagged "Weapon" with a
// WeaponCore and nothing else, so that the shipped guns' and bombs' own behaviour (firing,
// going off) cannot stand in for the base's.
#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "weapons/RegisterWeapons.h"
#include "weapons/WeaponCore.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using game::GameEvent;
using game::PowerType;

constexpr float kStep = 0.02f;

class WeaponCoreTest : public ::testing::Test {
 protected:
  WeaponCoreTest() {
    game::RegisterCore();
    game::RegisterWeapons();
    engine::InstallPhysics(ctx);
    gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->SetEnabled(false);
    gm->State = game::Gameplay::Ingame;
  }

  // Weightless, so only what the weapon does moves it.
  game::WeaponCore* MakeWeapon(Vec2 at, float mass = 2) {
    GameObject* go = GameObject::Create("Pistol");
    go->SetTag("Weapon");
    go->transform().SetPosition({at.x, at.y, 0});
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetMass(mass);
    body->SetGravityScale(0);
    go->AddComponent<engine::BoxCollider2D>();
    GameObject* grip = GameObject::Create("point", &go->transform());
    grip->SetTag("Weapon");
    grip->AddComponent<engine::BoxCollider2D>();
    return go->AddComponent<game::WeaponCore>();
  }
  static engine::Rigidbody2D* Body(game::WeaponCore* w) { return w->gameObject().GetComponent<engine::Rigidbody2D>(); }
  static engine::RaycastHit2D HitOn(GameObject* go) {
    engine::RaycastHit2D hit;
    hit.collider = go->GetComponent<engine::Collider2D>();
    hit.transform = &go->transform();
    return hit;
  }

  engine::Context ctx;
  game::GameManager* gm = nullptr;
};

TEST_F(WeaponCoreTest, OnlyATouchOnItsOwnTaggedColliderSelectsItUntilAnyTouchEnds) {
  game::WeaponCore* w = MakeWeapon({0, 0});
  ctx.Step(kStep);
  GameObject* grip = &w->transform().Find("point")->gameObject();
  GameObject* other = &MakeWeapon({5, 0})->gameObject();

  GameEvent::OnTouchBeganMethod(HitOn(grip));  // a child collider of the weapon
  EXPECT_EQ(w->DragState, game::DragState::None);
  GameEvent::OnTouchBeganMethod(HitOn(other));
  EXPECT_EQ(w->DragState, game::DragState::None);
  GameEvent::OnTouchBeganMethod(engine::RaycastHit2D{});
  EXPECT_EQ(w->DragState, game::DragState::None);
  w->gameObject().SetTag("Melee");  // own collider, but the cached tag no longer matches it
  GameEvent::OnTouchBeganMethod(HitOn(&w->gameObject()));
  EXPECT_EQ(w->DragState, game::DragState::None);
  w->gameObject().SetTag("Weapon");

  GameEvent::OnTouchBeganMethod(HitOn(&w->gameObject()));
  EXPECT_EQ(w->DragState, game::DragState::Selection);
  GameEvent::OnTouchEndedMethod({100, 100});  // wherever it ends
  EXPECT_EQ(w->DragState, game::DragState::None);

  w->SetEnabled(false);  // off the bus
  GameEvent::OnTouchBeganMethod(HitOn(&w->gameObject()));
  EXPECT_EQ(w->DragState, game::DragState::None);
}

TEST_F(WeaponCoreTest, ABlastKicksEveryWeaponInItWithTheSameImpulseAwayFromTheCentre) {
  struct Case {
    float distance, size, impulse;
  };
  const Case cases[] = {{2, 20, 12.5f}, {15, 20, 12.5f}, {1, 5, 6.25f}, {4, 5, 6.25f}, {3, 4, 5}};
  for (const Case& c : cases) {
    game::WeaponCore* w = MakeWeapon({c.distance, 0}, 2);
    ctx.Step(kStep);
    Body(w)->SetVelocity({0, 0});
    GameEvent::OnAOEDamageMethod({0, 0, 0}, c.size, 100, game::ParticleType::None);
    const Vec2 v = Body(w)->velocity();
    EXPECT_NEAR(v.x * 2, c.impulse, 1e-3f) << c.distance << " in " << c.size;
    EXPECT_NEAR(v.y, 0, 1e-4f);
    w->gameObject().SetActive(false);
  }
  // Outside the blast nothing moves.
  game::WeaponCore* far = MakeWeapon({6, 0});
  ctx.Step(kStep);
  GameEvent::OnAOEDamageMethod({0, 0, 0}, 5, 100, game::ParticleType::None);
  EXPECT_EQ(Body(far)->velocity(), (Vec2{0, 0}));
}

TEST_F(WeaponCoreTest, WindAndGravityReachEveryWeaponAndReverseBeyondTwentyUnits) {
  struct Case {
    PowerType type;
    float distance, size, scale;
    float force;  // along +x (the power point is at the origin, the weapon on +x)
  };
  const Case cases[] = {
      {PowerType::Wind, 5, 3, 1, 15},      // pushed away, though far outside the power's size
      {PowerType::Wind, 25, 100, 1, -5},   // pulled: the strength is -5
      {PowerType::Wind, 25, 1, 2, -10},    // whatever the size; the scale multiplies
      {PowerType::Gravity, 5, 3, 1, -15},  // pulled in
      {PowerType::Gravity, 25, 50, 1, 5},  // pushed out
      {PowerType::Gravity, 20, 50, 1, 0},  // the turning point
  };
  gm->State = game::Gameplay::Power;
  for (const Case& c : cases) {
    game::WeaponCore* w = MakeWeapon({c.distance, 0}, 1);
    game::PowerData power;
    power.PowerType = c.type;
    power.PowerScale = c.scale;
    power.PowerSize = c.size;
    GameEvent::OnChangePowerMethod(power);
    ctx.Step(kStep);
    // One force over one 0.02 s step on a 1 kg body.
    EXPECT_NEAR(Body(w)->velocity().x, c.force * kStep, 1e-4f) << static_cast<int>(c.type) << " at " << c.distance;
    EXPECT_NEAR(Body(w)->velocity().y, 0, 1e-5f);
    w->gameObject().SetActive(false);
  }
  // Outside the power mode a stored power does nothing.
  gm->State = game::Gameplay::Ingame;
  game::WeaponCore* w = MakeWeapon({5, 0}, 1);
  game::PowerData wind;
  wind.PowerType = PowerType::Wind;
  wind.PowerScale = 1;
  GameEvent::OnChangePowerMethod(wind);
  ctx.Step(kStep);
  EXPECT_EQ(Body(w)->velocity(), (Vec2{0, 0}));
}

TEST_F(WeaponCoreTest, TheAimedGunSpeedLimitSlowsOnlyWhatIsFasterThanTen) {
  struct Case {
    Vec2 before, after;
  };
  const Case cases[] = {{{30, 40}, {6, 8}}, {{0, -12}, {0, -10}}, {{6, 8}, {6, 8}}, {{3, 0}, {3, 0}}};
  game::WeaponCore* w = MakeWeapon({0, 0});
  ctx.Step(kStep);
  for (const Case& c : cases) {
    Body(w)->SetVelocity(c.before);
    w->GunShot({1, 1, 0}, {1, 0});
    EXPECT_NEAR(Body(w)->velocity().x, c.after.x, 1e-4f);
    EXPECT_NEAR(Body(w)->velocity().y, c.after.y, 1e-4f);
  }
}

}  // namespace
