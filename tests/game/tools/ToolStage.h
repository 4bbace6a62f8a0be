#pragma once
// The shipped play scene on the shared headless stage (the whole of data/scenes/Ingame.json:
// camera rig, map and walls, touch input, pools, spawner, tool system, canvas), with the game
// canvas up as after the play button and touches through the real raycaster. The game
// manager's start sequence (opening ad, first-run popups) stays off, as the stage leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "input/session/ButtonList.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"
#include "tools/ToolCore.h"
#include "tools/ToolSystem.h"
#include "ui/CanvasManager.h"

namespace tools_test {

constexpr float kDt = 1.0f / 60;
// The top of the shipped ground (the stage's FloorTop()), and the inner faces of the side walls.
constexpr float kGroundTop = -4;
constexpr float kWallX = 9.7778f;

class ToolStage : public stage::Stage {
 public:
  ToolStage() {
    EXPECT_EQ(error(), "");
    EXPECT_NEAR(FloorTop(), kGroundTop, 1e-3f) << "the shipped ground moved";
    gm = gameManager();
    canvas = game::CanvasManager::Instance();
    spawner = game::SpawnSystem::Instance();
    tools = game::ToolSystem::Instance();
    canvas->SelectCanvas("Game");
    gm->State = game::Gameplay::Ingame;
    Run(0.5f);  // the canvas fades in
  }
  // The error lines logged so far, one a line.
  static std::string Errors() {
    std::string out;
    for (const auto& e : engine::Log::Entries())
      if (e.level == engine::LogLevel::Error) out += e.text + "\n";
    return out;
  }

  // A human standing on the ground at x.
  game::CharacterControl* Figure(float x) {
    auto* f = dynamic_cast<game::CharacterControl*>(
        spawner->SpawnWithId({x, kGroundTop + 1.3f, 0}, game::PoolName::Character));
    EXPECT_NE(f, nullptr);
    Run(1.5f);
    return f;
  }
  static engine::GameObject& Part(game::CharacterControl* figure, const std::string& name) {
    return figure->transform().Find(name)->gameObject();
  }
  static engine::Vec3 At(engine::GameObject& go) { return go.transform().position(); }
  // The lowest body part's centre above the ground top (a standing figure's is about 0.3).
  static float Clearance(game::CharacterControl* figure) {
    float low = 1e9f;
    for (game::CharacterPart* p : figure->gameObject().GetComponentsInChildren<game::CharacterPart>())
      low = std::min(low, p->transform().position().y);
    return low - kGroundTop;
  }
  // Off the ground: every part's centre a clear half unit above it.
  static bool Hanging(game::CharacterControl* figure) { return Clearance(figure) > 0.5f; }

  // A touch on the middle of the active button whose path ends with `end`, then `settle`
  // seconds of play; false when no such button is active.
  bool Touch(const std::string& end, float settle) {
    for (const game::ButtonEntry& b : game::ActiveButtons(ctx)) {
      if (!b.path.ends_with(end)) continue;
      const std::int64_t finger = input().Down((b.min + b.max) * 0.5f);
      ctx.Step(kDt);
      input().Up(finger);
      Run(settle);
      return true;
    }
    return false;
  }

  // The tool chosen on the canvas, as its tool panel's button does.
  void Choose(const std::string& tool) { canvas->Tool(tool); }

  engine::Vec2 Screen(engine::Vec3 world) const {
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A finger lands on `from`, moves to `to` over `seconds` (world points) and lifts.
  void Drag(engine::Vec3 from, engine::Vec3 to, float seconds = 0.5f) {
    const std::int64_t finger = input().Down(Screen(from));
    ctx.Step(kDt);
    const int frames = std::max(1, static_cast<int>(seconds / kDt));
    for (int i = 1; i <= frames; ++i) {
      input().Move(finger, Screen(engine::Vec3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames))));
      ctx.Step(kDt);
    }
    input().Up(finger);
    ctx.Step(kDt);
  }
  // Places the chosen tool from `part`'s point `from` to the free end `to`.
  game::ToolCore* Place(const std::string& tool, engine::Vec3 from, engine::Vec3 to, float seconds = 0.5f) {
    Choose(tool);
    const std::int64_t finger = input().Down(Screen(from));
    ctx.Step(kDt);
    game::ToolCore* placing = tools->PlacingTool();
    const int frames = std::max(1, static_cast<int>(seconds / kDt));
    for (int i = 1; i <= frames; ++i) {
      input().Move(finger, Screen(engine::Vec3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames))));
      ctx.Step(kDt);
    }
    input().Up(finger);
    ctx.Step(kDt);
    return placing;
  }
  // The placed tool's free end taken and moved by `by` (world units) over `seconds`.
  void MoveEnd(game::ToolCore* tool, engine::Vec3 by, float seconds = 0.5f) {
    const engine::Vec3 end = tool->StartPoint()->position();
    Drag(end, end + by, seconds);
  }

  game::GameManager* gm = nullptr;
  game::CanvasManager* canvas = nullptr;
  game::SpawnSystem* spawner = nullptr;
  game::ToolSystem* tools = nullptr;
};

}  // namespace tools_test
