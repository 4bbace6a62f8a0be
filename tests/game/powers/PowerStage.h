#pragma once
// The shipped play scene (data/scenes/Ingame.json over the real data folder), run headless as
// the game runs it, with one change: the game manager's start sequence (opening ad, first-run
// popups) is switched off, so the play mode is the test's. Touches go through the real input
// path (the game canvas is up, so touches on the field reach the bus as on a phone), and every
// OnChangePower broadcast is written down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine.h"
#include "Registration.h"
#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/application.h"
#include "engine/context.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "mobileads/simulator.h"
#include "objects/ObjectCore.h"
#include "powers/FirePower.h"
#include "powers/LightingPower.h"
#include "powers/PowerSysterm.h"
#include "spawn/SpawnSystem.h"
#include "ui/CanvasManager.h"

namespace powers_test {

class PowerStage : public ::testing::Test {
 protected:
  PowerStage() {
    mobileads::SimSettings ads;
    ads.latencyMinMs = ads.latencyMaxMs = 0;
    ads.fullScreen = false;
    mobileads::Simulator::Reset();
    mobileads::Simulator::Configure(ads);
    app::RegisterAll();
    engine::Log::Clear();
    engine::ContextOptions o;
    o.dataDir = engine::Application::dataPath();
    ctx = std::make_unique<engine::Context>(o);
    app::Options headless;
    headless.headless = true;
    app::InstallEngine(*ctx, headless);
    input = std::make_unique<engine::ScriptedInput>(engine::InputSystem::Install(*ctx));

    engine::Json scene;
    std::string error;
    EXPECT_TRUE(engine::Loader::ReadJsonFile(o.dataDir + "/scenes/Ingame.json", scene, error)) << error;
    for (auto& obj : scene["objects"])
      if (obj.value("name", "") == "GameManager") obj["components"][0]["enabled"] = false;
    engine::LoadResult r = engine::Loader::LoadScene(*ctx, scene, "Ingame.json");
    EXPECT_TRUE(r.ok()) << r.error;

    gm = game::GameManager::Instance();
    powers = game::PowerSysterm::Instance();
    spawner = game::SpawnSystem::Instance();
    cm = game::CanvasManager::Instance();
    game::GameEvent::OnChangePower += game::GameEvent::ChangePower::Callable(
        this, &kKey, [this](const game::PowerData& p) { broadcasts.push_back(p); });
    if (cm) cm->SelectCanvas("Game");
    Run(0.6f);
  }
  ~PowerStage() override {
    game::GameEvent::OnChangePower -= game::GameEvent::ChangePower::Callable(this, &kKey, nullptr);
    ctx.reset();
    mobileads::Simulator::Reset();
  }

  void Frame() { ctx->Step(kDt); }
  void Run(float seconds) {
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): frames until their summed times reach the span
    for (float t = 0; t < seconds; t += kDt) Frame();
  }

  // What the canvas's power buttons do: the power mode and the named power.
  void Choose(const std::string& power) {
    ASSERT_TRUE(cm);
    cm->Power(power);
    Frame();
  }

  engine::Vec2 Screen(engine::Vec2 world) const {
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  std::int64_t Down(engine::Vec2 world) {
    const std::int64_t f = input->Down(Screen(world));
    Frame();
    return f;
  }
  void Move(std::int64_t finger, engine::Vec2 world) {
    input->Move(finger, Screen(world));
    Frame();
  }
  void Up(std::int64_t finger) {
    input->Up(finger);
    Frame();
  }
  // A finger dragged from `a` to `b` in `steps` moves, one a frame, then lifted.
  void Drag(engine::Vec2 a, engine::Vec2 b, int steps) {
    const std::int64_t f = Down(a);
    for (int i = 1; i <= steps; ++i) Move(f, a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(f);
  }

  game::CharacterControl* Figure(game::PoolName kind, float x) {
    return dynamic_cast<game::CharacterControl*>(spawner->SpawnWithId({x, kFigureY, 0}, kind));
  }
  game::ObjectCore* Item(game::PoolName kind, engine::Vec2 at) { return spawner->SpawnWithId({at.x, at.y, 0}, kind); }
  static game::CharacterPart* Part(game::CharacterControl* figure, const std::string& name) {
    engine::Transform* t = figure ? figure->transform().Find(name) : nullptr;
    return t ? t->gameObject().GetComponent<game::CharacterPart>() : nullptr;
  }
  game::PowerCore* PowerObject(const std::string& name) const {
    engine::Transform* t = powers->transform().Find(name);
    return t ? t->gameObject().GetComponent<game::PowerCore>() : nullptr;
  }

  static constexpr float kDt = 1.0f / 60;
  static constexpr float kFigureY = -2.7f;  // "body-1" of a figure standing on the default map

  std::unique_ptr<engine::Context> ctx;
  std::unique_ptr<engine::ScriptedInput> input;
  game::GameManager* gm = nullptr;
  game::PowerSysterm* powers = nullptr;
  game::SpawnSystem* spawner = nullptr;
  game::CanvasManager* cm = nullptr;
  std::vector<game::PowerData> broadcasts;

 private:
  static inline char kKey = 0;
};

}  // namespace powers_test
