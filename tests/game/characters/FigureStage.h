#pragma once
// A play field for figures, shared by the tests and the benchmarks: a context with physics,
// tweens and rendering (no drawing by default), the figure behaviours registered, a named pool
// with the three figures and the effects, a spawner, a camera and a wide static ground tagged
// "Object" (as map surfaces are, so slams hurt) whose top is at y = 0, and a game manager that
// is switched off (its start sequence stays out of the way) whose play mode the test sets.
#include <string>
#include <vector>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "characters/RegisterCharacters.h"
#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/register.h"
#include "engine/render/render_system.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "engine/tween/tween_system.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"

namespace figures_test {

inline const char* const kEffectKinds[] = {"BloodSprayShort",           "MuzzleFlashSpikyRed", "BulletExplosionRed",
                                           "BloodExplosionDirectional", "TorchFireRed",        "RocketExplosionRed",
                                           "ClusterExplosionRed",       "TorchIceBlue",        "IceBroker"};
inline const char* const kFigureKinds[] = {"Character", "Zombie", "Robot"};

class FigureStage {
 public:
  explicit FigureStage(engine::RenderOptions render = {}, int figureCap = 200) {
    game::RegisterCore();
    game::RegisterCharacters();
    engine::RegisterRenderComponents();
    engine::InstallPhysics(ctx);
    engine::TweenSystem::Install(ctx);
    engine::RenderSystem::Install(ctx, render);

    engine::Json effects = engine::Json::array(), others = engine::Json::array();
    for (const char* k : kEffectKinds) effects.push_back({{"poolName", k}, {"poolRef", k}, {"poolSize", 1000}});
    for (const char* k : kFigureKinds) others.push_back({{"poolName", k}, {"poolRef", k}, {"poolSize", figureCap}});
    engine::Json doc = {
        {"objects",
         engine::Json::array(
             {{{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"position", {0, 2, -10}},
               {"components",
                {{{"type", "Camera"}, {"orthographicSize", 3}, {"backgroundColor", {0.45, 0.7, 0.9, 1}}}}}},
              {{"name", "PoolManager"},
               {"components", {{{"type", "PoolManager"}, {"effectPool", effects}, {"otherPool", others}}}}},
              {{"name", "SpawnSystem"}, {"components", {{{"type", "SpawnSystem"}, {"MaxNumberOfCharacter", 10}}}}},
              {{"name", "Block Box"},
               {"tag", "Object"},
               {"position", {0, -0.5, 0}},
               {"components", {{{"type", "BoxCollider2D"}, {"size", {400, 1}}, {"friction", 0.8}}}}}})}};
    engine::LoadResult r = engine::Loader::LoadScene(ctx, doc, "figure-stage.json");
    if (!r.ok()) engine::Log::Error("figure stage: " + r.error);
    // Switched off, so its start sequence stays out of the way; tests set the play mode.
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->SetEnabled(false);
    gm->State = game::Gameplay::Ingame;
    pool = game::PoolManager::Instance();
    spawner = game::SpawnSystem::Instance();
    ground = engine::GameObject::Find("Block Box");
  }

  // A figure of `kind` ("Character", ...) whose "body-1" stands `lift` above a standing pose
  // at x (its feet on the ground when lift is 0).
  game::CharacterControl* Spawn(game::PoolName kind, float x, float lift = 0) {
    game::ObjectCore* core = spawner->SpawnWithId({x, kStandHeight + lift, 0}, kind);
    return dynamic_cast<game::CharacterControl*>(core);
  }

  static game::CharacterPart* Part(game::CharacterControl* figure, const std::string& name) {
    if (!figure) return nullptr;
    engine::Transform* t = figure->transform().Find(name);
    return t ? t->gameObject().GetComponent<game::CharacterPart>() : nullptr;
  }

  void Run(float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds; t += dt) ctx.Step(dt);
  }

  // Upright: "body-1" and the head within `tilt` degrees of level, the head above the body, and
  // the body at least `minHeight` above the ground.
  static bool Standing(game::CharacterControl* figure, float tilt = 20, float minHeight = 0.9f) {
    game::CharacterPart* body = Part(figure, "body-1");
    game::CharacterPart* head = Part(figure, "head");
    if (!body || !head) return false;
    auto off = [](float r) {
      float a = std::fmod(r, 360.0f);
      if (a < 0) a += 360;
      return std::min(a, 360 - a);
    };
    return off(body->transform().rotation()) < tilt && off(head->transform().rotation()) < tilt + 15 &&
           head->transform().position().y > body->transform().position().y &&
           body->transform().position().y > minHeight;
  }

  // The height of "body-1" above the ground when the figure stands on its feet.
  static constexpr float kStandHeight = 1.3f;

  engine::Context ctx;
  game::GameManager* gm = nullptr;
  game::PoolManager* pool = nullptr;
  game::SpawnSystem* spawner = nullptr;
  engine::GameObject* ground = nullptr;
};

}  // namespace figures_test
