#pragma once
// A play field on the shipped data for the weapon tests: the play scene's camera rig, map
// blocks (walls and floor, top at y = -4) and touch input (raycaster and drag manager), the
// named pool with the shipped registrations and templates, the pool by template and the
// spawner, with every component type of the game registered. Its game manager is switched off
// (its start sequence stays out of the way); tests set the play mode. Touches go through the
// real input layer as scripted fingers.
#include <cmath>
#include <string>

#include "Registration.h"
#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "core/GameManager.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "engine/tween/tween_system.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"
#include "weapons/MeleeCore.h"

namespace weapons_test {

class WeaponStage {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kFloor = -4;          // top of the shipped floor
  static constexpr float kStandHeight = 1.3f;  // "body-1" above the floor of a standing figure

  WeaponStage() {
    app::RegisterAll();
    engine::InstallPhysics(ctx);
    engine::TweenSystem::Install(ctx);
    engine::RenderSystem::Install(ctx, {});
    engine::Json doc = {
        {"objects",
         engine::Json::array(
             {{{"template", "CameraRig"}, {"name", "Camera Rig"}},
              {{"template", "MapBlocks"}, {"name", "Map"}},
              {{"template", "TouchInput"}, {"name", "Touch Input"}},
              {{"name", "PoolManager"},
               {"components", {{{"type", "PoolManager"}, {"registrations", "pools/Pools.json"}}}}},
              {{"name", "PoolByID"}, {"components", {{{"type", "PoolByID"}}}}},
              {{"name", "SpawnSystem"}, {"components", {{{"type", "SpawnSystem"}, {"MaxNumberOfCharacter", 10}}}}}})}};
    engine::LoadResult r = engine::Loader::LoadScene(ctx, doc, "weapon-stage.json");
    if (!r.ok()) engine::Log::Error("weapon stage: " + r.error);
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->SetEnabled(false);
    gm->State = game::Gameplay::Ingame;
    pool = game::PoolManager::Instance();
    spawner = game::SpawnSystem::Instance();
    camera = engine::Camera::main();
    Run(kFrame);
  }

  // A copy of `kind` taken from the pool and initialised, as a tap in spawn mode does.
  template <class T = game::MeleeCore>
  T* Spawn(game::PoolName kind, engine::Vec2 at) {
    return dynamic_cast<T*>(spawner->SpawnWithId({at.x, at.y, 0}, kind));
  }
  // A figure standing on the floor at x, settled.
  game::CharacterControl* StandingFigure(float x) {
    auto* figure = Spawn<game::CharacterControl>(game::PoolName::Character, {x, kFloor + kStandHeight});
    Run(1.5f);
    return figure;
  }
  static game::CharacterPart* Part(game::CharacterControl* figure, const std::string& name) {
    engine::Transform* t = figure ? figure->transform().Find(name) : nullptr;
    return t ? t->gameObject().GetComponent<game::CharacterPart>() : nullptr;
  }
  static float TotalHp(game::CharacterControl* figure) {
    float hp = 0;
    for (game::CharacterPart* p : figure->gameObject().GetComponentsInChildren<game::CharacterPart>(true)) hp += p->_hp;
    return hp;
  }
  static engine::Rigidbody2D* Body(engine::Component* c) { return c->gameObject().GetComponent<engine::Rigidbody2D>(); }

  engine::Vec2 Screen(engine::Vec2 world) const {
    engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  // Whole frames: the nearest count to `seconds`.
  void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ctx.Step(kFrame);
  }

  engine::Context ctx;
  engine::ScriptedInput input{engine::InputSystem::Install(ctx)};
  game::GameManager* gm = nullptr;
  game::PoolManager* pool = nullptr;
  game::SpawnSystem* spawner = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace weapons_test
