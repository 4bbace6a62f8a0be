#pragma once
// The input tests' field on the headless stage: the shipped camera rig (orthographic size 5.5 on
// a 1920 x 1080 screen) and game manager (switched off, so its start sequence stays out of the
// way; the test sets its mode and pause state), the touch raycaster, touches through the real
// input path, and a journal of every touch event of the bus.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CoreLinks.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "input/CameraHandle.h"
#include "input/RaycastManager.h"
#include "input/RegisterInput.h"
#include "objects/ObjectLinks.h"
#include "stage/Stage.h"

namespace input_test {

inline std::string Fmt(engine::Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g,%g)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}

// Writes down every touch event of the bus while it lives, as "Began Crate", "PBegan (x,y)",
// "Drag (x,y)", "Ended (x,y)", "PauseBegan Crate", "PauseMove (x,y)", "PauseEnd (x,y)".
class BusJournal {
 public:
  BusJournal() {
    using game::GameEvent;
    GameEvent::OnTouchBegan += GameEvent::TouchBegan::Callable(this, &kBegan, [this](const engine::RaycastHit2D& h) {
      log.push_back("Began " + h.collider->gameObject().name());
    });
    GameEvent::OnTouchPBegan +=
        GameEvent::TouchPBegan::Callable(this, &kPBegan, [this](engine::Vec2 p) { log.push_back("PBegan " + Fmt(p)); });
    GameEvent::OnTouchDrag +=
        GameEvent::TouchDrag::Callable(this, &kDrag, [this](engine::Vec2 p) { log.push_back("Drag " + Fmt(p)); });
    GameEvent::OnTouchEnded +=
        GameEvent::TouchEnded::Callable(this, &kEnded, [this](engine::Vec2 p) { log.push_back("Ended " + Fmt(p)); });
    GameEvent::OnTouchBeganPauseState += GameEvent::TouchBeganPauseState::Callable(
        this, &kPauseBegan, [this](engine::Transform* t) { log.push_back("PauseBegan " + t->gameObject().name()); });
    GameEvent::OnTouchMovePauseState += GameEvent::TouchMovePauseState::Callable(
        this, &kPauseMove, [this](engine::Vec2 p) { log.push_back("PauseMove " + Fmt(p)); });
    GameEvent::OnTouchEndPauseState += GameEvent::TouchEndPauseState::Callable(
        this, &kPauseEnd, [this](engine::Vec2 p) { log.push_back("PauseEnd " + Fmt(p)); });
  }
  ~BusJournal() {
    using game::GameEvent;
    GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Callable(this, &kBegan, {});
    GameEvent::OnTouchPBegan -= GameEvent::TouchPBegan::Callable(this, &kPBegan, {});
    GameEvent::OnTouchDrag -= GameEvent::TouchDrag::Callable(this, &kDrag, {});
    GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Callable(this, &kEnded, {});
    GameEvent::OnTouchBeganPauseState -= GameEvent::TouchBeganPauseState::Callable(this, &kPauseBegan, {});
    GameEvent::OnTouchMovePauseState -= GameEvent::TouchMovePauseState::Callable(this, &kPauseMove, {});
    GameEvent::OnTouchEndPauseState -= GameEvent::TouchEndPauseState::Callable(this, &kPauseEnd, {});
  }
  BusJournal(const BusJournal&) = delete;
  BusJournal& operator=(const BusJournal&) = delete;

  // The entries since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  std::vector<std::string> log;

 private:
  static inline char kBegan, kPBegan, kDrag, kEnded, kPauseBegan, kPauseMove, kPauseEnd;
};

inline stage::StageOptions FieldOptions() {
  stage::StageOptions o;
  o.parts = {"Camera Rig", "GameManager"};
  o.render.width = 1920;
  o.render.height = 1080;
  return o;
}

class FieldTest : public ::testing::Test {
 protected:
  FieldTest() {
    engine::Log::Clear();
    rigObject = stage.Find("Camera Rig");
    camera = engine::Camera::main();
    // Not the shipped 5.2: at 5.5 a world point goes to the screen and back bit for bit, which
    // cases at the exact screen centre need.
    camera->orthographicSize = 5.5f;
    rig = rigObject->GetComponent<game::CameraHandle>();
    gm = stage.gameManager();
    // The touch raycaster alone: the shipped touch input's drag manager would take the boxes.
    raycaster = engine::GameObject::Create("RaycastManager")->AddComponent<game::RaycastManager>();
  }
  ~FieldTest() override {
    game::CoreLinks::Reset();
    game::ObjectLinks::Reset();
  }

  // A box of `size` at `at`: dynamic (with a body) or static, with a tag and layer.
  engine::GameObject* Box(const std::string& name, engine::Vec2 at, const std::string& tag = "Object",
                          bool dynamic = true, engine::Vec2 size = {1, 1}, int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(tag);
    go->SetLayer(layer);
    go->transform().SetPosition({at.x, at.y, 0});
    if (dynamic) go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
  }

  engine::Vec2 Screen(engine::Vec2 world) const {
    engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }

  void Step(int frames = 1) { ctx.RunFrames(frames, 1.0f / 60); }

  stage::Stage stage{FieldOptions()};  // the shipped camera rig and game manager
  engine::Context& ctx = stage.ctx;
  engine::ScriptedInput& input = stage.input();
  engine::GameObject* rigObject = nullptr;
  engine::Camera* camera = nullptr;
  game::CameraHandle* rig = nullptr;
  game::GameManager* gm = nullptr;
  game::RaycastManager* raycaster = nullptr;
};

}  // namespace input_test
