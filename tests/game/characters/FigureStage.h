#pragma once
// The play field of the figure tests and benchmarks: the shipped play scene's camera rig, map,
// touch input, game manager (switched off; tests set the play mode), pools and spawner, on the
// headless stage. Figures stand on the map's own floor, whose top is `floor`.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/transform.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"

namespace figures_test {

inline const char* const kFigureKinds[] = {"Character", "Zombie", "Robot"};

// The children of `go` called `name` (effects are attached as named children).
inline int ChildrenNamed(const engine::GameObject& go, const std::string& name) {
  int n = 0;
  for (engine::Transform* c : go.transform().children()) n += c->gameObject().name() == name;
  return n;
}

class FigureStage : public stage::Stage {
 public:
  explicit FigureStage(const engine::RenderOptions& render = {engine::RenderBackend::Null, 1280, 720})
      : Stage(stage::FieldOptions(render)) {
    gm = gameManager();
    pool = game::PoolManager::Instance();
    spawner = game::SpawnSystem::Instance();
    ground = Find("Map/Blocks/Bottom/Block Box");
    floor = FloorTop();
  }

  // A figure of `kind` ("Character", ...) whose "body-1" stands `lift` above a standing pose
  // at x (its feet on the floor when lift is 0).
  game::CharacterControl* Spawn(game::PoolName kind, float x, float lift = 0) {
    return dynamic_cast<game::CharacterControl*>(Stage::Spawn(kind, {x, floor + kStandHeight + lift}));
  }

  static game::CharacterPart* Part(game::CharacterControl* figure, const std::string& name) {
    if (!figure) return nullptr;
    engine::Transform* t = figure->transform().Find(name);
    return t ? t->gameObject().GetComponent<game::CharacterPart>() : nullptr;
  }

  void Run(float seconds, float dt = 1.0f / 60) {
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): frames until their summed times reach the span
    for (float t = 0; t < seconds; t += dt) ctx.Step(dt);
  }

  // How high a figure's part is above the first surface under it that is not the figure's own.
  static float HeightAboveGround(game::CharacterControl* figure, engine::Vec3 at) {
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll({at.x, at.y}, {0, -1}))
      if (!hit.collider->transform().IsChildOf(&figure->transform())) return at.y - hit.point.y;
    return at.y;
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
           HeightAboveGround(figure, body->transform().position()) > minHeight;
  }

  // The height of "body-1" above the floor when the figure stands on its feet.
  static constexpr float kStandHeight = 1.3f;

  game::GameManager* gm = nullptr;
  game::PoolManager* pool = nullptr;
  game::SpawnSystem* spawner = nullptr;
  engine::GameObject* ground = nullptr;  // the map's floor block
  float floor = 0;                       // its top
};

}  // namespace figures_test
