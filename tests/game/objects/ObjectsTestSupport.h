#pragma once
// A fresh context with physics and a main camera, the core and the objects registered, a
// game manager (switched off, so its start sequence stays out of the way) whose play mode the
// test sets, and recording stand-ins for a body part's damage receiver and the things that hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "objects/DamageSources.h"
#include "objects/ObjectCore.h"
#include "objects/ObjectLinks.h"
#include "objects/RegisterObjects.h"
#include "objects/Utility.h"
#include "objects/UtilityDamage.h"

namespace objects_test {

// One call on a receiver, as the test reads it back.
struct Call {
  std::string op;
  float damage = 0;
  engine::Vec3 direction{};
  engine::Vec3 position{};
  float force = 0;
  float scale = 0;  // AddForce's forceScale, AddParticle's rate
  float max = 0;    // AddForce's maxForce
  game::ParticleType particle = game::ParticleType::None;
};

class RecordingDamage : public game::UtilityDamage {
 public:
  std::vector<Call> calls;
  void AddForce(engine::Vec3 direction, float forceScale, float maxForce) override {
    calls.push_back({"AddForce", 0, direction, {}, 0, forceScale, maxForce});
  }
  void AddParticle(game::ParticleType type, float fps) override {
    Call c{"AddParticle"};
    c.particle = type;
    c.scale = fps;
    calls.push_back(c);
  }
  void CaculateDamage(float damage, engine::Vec3 dir, engine::Vec3 pos, float force) override {
    calls.push_back({"Damage4", damage, dir, pos, force});
  }
  void CaculateDamage(float damage, engine::Vec3 dir) override { calls.push_back({"Damage2", damage, dir}); }
  void CaculateEffect(engine::Vec3 dir) override { calls.push_back({"Effect", 0, dir}); }
  std::vector<std::string> Ops() const {
    std::vector<std::string> ops;
    for (auto& c : calls) ops.push_back(c.op);
    return ops;
  }
};

// An object core that writes down what reaches its virtual operations.
class RecordingCore : public game::Utility {
 public:
  std::vector<Call> calls;
  std::vector<std::vector<std::string>> reports;
  void CaculateDamageAOE(engine::Vec2 direction, float damage) override {
    calls.push_back({"DamageAOE", damage, engine::Vec3(direction)});
  }
  void CaculateEffectAOE(game::ParticleType type, float damage) override {
    Call c{"EffectAOE", damage};
    c.particle = type;
    calls.push_back(c);
  }
  void WindPower() override { calls.push_back({"Wind"}); }
  void FirePower() override { calls.push_back({"Fire"}); }
  void Report(const std::vector<std::string>& message) override { reports.push_back(message); }
};

class FakeBullet : public engine::Behaviour, public game::BulletDamageSource {
 public:
  float damage = 20, sizeEffect = 1;
  engine::Vec3 direction{1, 0, 0};
  float BulletDamage() const override { return damage; }
  float BulletSizeEffect() const override { return sizeEffect; }
  engine::Vec3 BulletDirection() const override { return direction; }
};

class FakeMelee : public engine::Behaviour, public game::MeleeDamageSource {
 public:
  float meleeDamage = 35;
  game::ParticleType particle = game::ParticleType::None;
  float MeleeHitDamage() const override { return meleeDamage; }
  game::ParticleType MeleeHitParticle() const override { return particle; }
};

class ObjectsTest : public ::testing::Test {
 protected:
  ObjectsTest() {
    game::RegisterCore();
    game::RegisterObjects();
    game::ObjectLinks::Reset();
    engine::Log::Clear();
    engine::InstallPhysics(ctx);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->SetEnabled(false);
  }
  ~ObjectsTest() override { game::ObjectLinks::Reset(); }

  // A figure: a root tagged "People" with a RecordingCore, and a body part "body-1" at
  // `bodyOffset` from the root carrying a box collider.
  RecordingCore* MakeFigure(engine::Vec3 rootPos, engine::Vec3 bodyOffset = {0, 1, 0}) {
    engine::GameObject* root = engine::GameObject::Create("Character");
    root->SetTag("People");
    root->transform().SetPosition(rootPos);
    engine::GameObject* body = engine::GameObject::Create("body-1", &root->transform());
    body->SetTag("People");
    body->transform().SetLocalPosition(bodyOffset);
    body->AddComponent<engine::BoxCollider2D>();
    return root->AddComponent<RecordingCore>();
  }
  RecordingCore* MakeItem(engine::Vec3 pos, const std::string& tag = "Weapon") {
    engine::GameObject* go = engine::GameObject::Create("Axe");
    go->SetTag(tag);
    go->transform().SetPosition(pos);
    go->AddComponent<engine::BoxCollider2D>();
    return go->AddComponent<RecordingCore>();
  }
  engine::Vec2 Screen(engine::Vec3 world) const {
    engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  engine::Context ctx;
  engine::Camera* camera = nullptr;
  game::GameManager* gm = nullptr;
};

}  // namespace objects_test
