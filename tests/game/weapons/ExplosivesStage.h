#pragma once
// The play scene as it ships (data/scenes/Ingame.json) on the common headless stage, without
// its interface canvas: the camera rig, the map with its "Block Box" surfaces, the touch
// input, the pools of pools/Pools.json, the spawner, the sound manager and the digit sprites.
// The game manager stays switched off in free play (its opening waits for an ad).
#include <string>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "core/GameManager.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"

namespace explosives_test {

// The top of the shipped map's ground.
constexpr float kGround = -4;
constexpr float kFrame = 1.0f / 60;

class ExplosivesStage : public stage::Stage {
 public:
  ExplosivesStage()
      : stage::Stage({.parts = {"Camera Rig", "Map", "Touch Input", "GameManager", "PoolManager", "PoolByID",
                                "SpawnSystem", "audio/SoundManager.json", "SpriteNumberSystem"}}) {
    gm = gameManager();
    pool = game::PoolManager::Instance();
    Run(2.1f);  // past the sound manager's wake-up silence
    engine::AudioSystem::Of(ctx)->mixer().ClearPlayLog();
  }

  template <class T = game::ObjectCore>
  T* Place(game::PoolName kind, float x, float y) {
    return dynamic_cast<T*>(Spawn(kind, {x, y}));
  }
  // A figure standing on the ground with its "body-1" at x.
  game::CharacterControl* Figure(float x, game::PoolName kind = game::PoolName::Character) {
    return Place<game::CharacterControl>(kind, x, kGround + 1.3f);
  }

  static float TotalHp(game::CharacterControl* figure) {
    float hp = 0;
    for (auto& ref : figure->characterParts)
      if (game::CharacterPart* p = ref.Get()) hp += p->_hp;
    return hp;
  }
  static engine::Vec2 BodyVelocity(game::CharacterControl* figure) {
    engine::Transform* body = figure->transform().Find("body-1");
    return body->gameObject().GetComponent<engine::Rigidbody2D>()->velocity();
  }

  // Steps until `done` holds or `seconds` of frames have passed; the frames it took.
  template <class F>
  int RunUntil(F&& done, float seconds) {
    int frames = 0;
    while (!done() && static_cast<float>(frames) < seconds / kFrame) {
      Step();
      ++frames;
    }
    return frames;
  }

  game::SpawnSystem* spawner() { return game::SpawnSystem::Instance(); }

  game::GameManager* gm = nullptr;
  game::PoolManager* pool = nullptr;
};

}  // namespace explosives_test
