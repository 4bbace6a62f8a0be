#pragma once
// The weapon tests' view of the shared headless stage: the play scene's camera rig, map
// (walls and floor), touch input (raycaster and drag manager), game manager (switched off, in
// play mode Ingame; tests set the mode), named pool with the shipped registrations and
// templates, pool by template and spawner. Touches go through the real input layer.
#include <string>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"
#include "weapons/MeleeCore.h"

namespace weapons_test {

class WeaponStage {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kStandHeight = 1.3f;  // "body-1" above the floor of a standing figure

  WeaponStage()
      : s({.parts = {"Camera Rig", "Map", "Touch Input", "GameManager", "PoolManager", "PoolByID", "SpawnSystem"}}),
        input(s.input()) {
    gm = s.gameManager();
    pool = game::PoolManager::Instance();
    spawner = game::SpawnSystem::Instance();
    floor = s.FloorTop();
    s.Step();
  }

  // A copy of `kind` taken from the pool and initialised, as a tap in spawn mode does.
  template <class T = game::MeleeCore>
  T* Spawn(game::PoolName kind, engine::Vec2 at) {
    return dynamic_cast<T*>(s.Spawn(kind, at));
  }
  // A figure standing on the floor at x, settled.
  game::CharacterControl* StandingFigure(float x) {
    auto* figure = Spawn<game::CharacterControl>(game::PoolName::Character, {x, floor + kStandHeight});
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

  engine::Vec2 Screen(engine::Vec2 world) const { return s.Screen(world); }
  void Run(float seconds) { s.Run(seconds); }
  void Frames(int n) { s.Step(n); }

  stage::Stage s;
  engine::ScriptedInput& input;
  game::GameManager* gm = nullptr;
  game::PoolManager* pool = nullptr;
  game::SpawnSystem* spawner = nullptr;
  float floor = 0;  // top of the map's floor
};

}  // namespace weapons_test
