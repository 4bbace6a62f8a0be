/*
 * Builds a running game context from a scene file and drives it with scripted touches. The
 * constructor registers the component types, installs the engine, then loads the scene whole or
 * cut down to chosen root entries. A failed load leaves its text in error_ and ends construction
 * early, so error() is worth checking before anything else. The touch helpers share last_, the
 * world point where each finger last was, and advance time through Step in frames of options_.dt.
 */
#include "Stage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "Engine.h"
#include "Registration.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/scene_manager.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "spawn/SpawnSystem.h"

namespace stage {

// Each name here has to equal what EntryName gives for some root entry of the scene; one that
// matches nothing stops the constructor with an error.
StageOptions FieldOptions(const engine::RenderOptions& render) {
  StageOptions o;
  o.parts = {"Camera Rig", "Map", "Touch Input", "GameManager", "PoolManager", "PoolByID", "SpawnSystem"};
  o.render = render;
  return o;
}

std::string DataDir() { return std::string(RY_SOURCE_DIR) + "/data"; }

namespace {

engine::ContextOptions ContextFor(const StageOptions& o) {
  engine::ContextOptions c;
  c.dataDir = DataDir();
  c.seed = o.seed;
  return c;
}

// The name a root entry of a scene file goes by: its own name, else its template's or its
// included file's.
std::string EntryName(const engine::Json& entry) {
  // The first key holding a string wins, so a "name" that is not a string is passed over in favour
  // of "template". An entry with none of the three yields an empty string.
  for (const char* key : {"name", "template", "include"})
    if (entry.contains(key) && entry[key].is_string()) return entry[key].get<std::string>();
  return {};
}

}  // namespace

// ctx is declared before options_ and so is initialised first: ContextFor reads options while it
// is still intact, and only then is it moved.
Stage::Stage(StageOptions options) : ctx(ContextFor(options)), options_(std::move(options)) {
  app::RegisterAll();
  app::InstallEngine(ctx, options_.render, engine::AudioBackend::Silent);
  // Built here and not in the initialiser list because the input system is looked up in ctx, after
  // InstallEngine has run.
  input_.emplace(*engine::InputSystem::Of(ctx));

  const std::string file = DataDir() + "/scenes/" + options_.scene + ".json";
  bool loaded = false;
  if (options_.parts.empty()) {
    loaded = ctx.scenes().LoadFileNow(file);
  } else {
    engine::Json doc;
    if (!engine::Loader::ReadJsonFile(file, doc, error_)) {
      engine::Log::Error("stage: " + error_);
      return;
    }
    engine::Json kept = engine::Json::array();
    // The kept entries follow the order of parts, not of the file. Only the first entry with a
    // given name is taken, and a name listed twice is loaded twice.
    for (const std::string& part : options_.parts) {
      auto it = std::find_if(doc["objects"].begin(), doc["objects"].end(),
                             [&](const engine::Json& e) { return EntryName(e) == part; });
      if (it == doc["objects"].end()) {
        error_ = "scene '" + options_.scene + "' has no root object '" + part + "'";
        engine::Log::Error("stage: " + error_);
        return;
      }
      kept.push_back(*it);
    }
    // Only the object list is replaced; the document's other keys reach the loader unchanged.
    doc["objects"] = std::move(kept);
    engine::LoadResult r = engine::Loader::LoadScene(ctx, doc, file);
    loaded = r.ok();
    if (!loaded) engine::Log::Error("stage: " + r.error);
  }
  if (!loaded) {
    // The loader's own reason goes to the log; error_ gets this general text unless something more
    // exact is already there.
    if (error_.empty()) error_ = "scene '" + options_.scene + "' failed to load (see the log)";
    return;
  }
  // Stays null when the chosen parts hold no game manager. Switching it off works at this point
  // because no frame has run yet.
  gameManager_ = ctx.FindObjectOfType<game::GameManager>();
  if (gameManager_ && !options_.gameManagerRuns) {
    gameManager_->SetEnabled(false);
    gameManager_->State = game::Gameplay::Ingame;
  }
}

Stage::~Stage() = default;

engine::GameObject* Stage::Find(const std::string& path) const {
  // Splits at the first slash: "Map/Blocks/Left" looks up the root "Map", then "Blocks/Left"
  // beneath it. Without a slash the whole path is the root's name.
  const std::size_t slash = path.find('/');
  engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  engine::Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

engine::Camera* Stage::camera() const { return engine::Camera::main(); }

void Stage::Step(int frames) { ctx.RunFrames(frames, options_.dt); }

// Rounds to the nearest whole frame and runs at least one: at 1/60 s a frame, 0.5 s gives 30
// frames and 0.001 s gives one.
void Stage::Run(float seconds) { Step(std::max(1, static_cast<int>(std::lround(seconds / options_.dt)))); }

engine::Vec2 Stage::Screen(engine::Vec2 world) const {
  engine::Camera* cam = camera();
  // With no main camera the world point comes back unconverted.
  if (!cam) return world;
  engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, s.y};
}

std::int64_t Stage::Press(engine::Vec2 world) {
  std::int64_t finger = input_->Down(Screen(world));
  last_[finger] = world;
  Step();
  return finger;
}

// Moves in a straight line with equal steps: 3 units over 0.5 s at 1/60 s a frame is 30 steps of
// 0.1. A finger without a remembered point starts at the target and stays there for the whole
// time.
void Stage::MoveTo(std::int64_t finger, engine::Vec2 world, float seconds) {
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / options_.dt)));
  auto it = last_.find(finger);
  const engine::Vec2 from = it != last_.end() ? it->second : world;
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    engine::Vec2 at{from.x + (world.x - from.x) * t, from.y + (world.y - from.y) * t};
    // Converted anew each frame, so the finger keeps to its world path even if the camera moves
    // meanwhile.
    input_->Move(finger, Screen(at));
    Step();
  }
  last_[finger] = world;
}

void Stage::Release(std::int64_t finger) {
  input_->Up(finger);
  last_.erase(finger);
  Step();
}

// Takes two frames, one with the finger down and one after it lifts.
void Stage::Tap(engine::Vec2 world) { Release(Press(world)); }

std::optional<float> Stage::SurfaceBelow(float x, float from) const {
  engine::RaycastHit2D hit = engine::Physics2D::Raycast({x, from}, {0, -1});
  if (!hit) return std::nullopt;
  return hit.point.y;
}

// From the middle of the view, under the yard's ceiling.
float Stage::FloorTop(float x) const { return SurfaceBelow(x, 0).value_or(0.0f); }

// Null when the loaded parts include no spawner.
game::ObjectCore* Stage::Spawn(game::PoolName kind, engine::Vec2 at) {
  game::SpawnSystem* spawner = game::SpawnSystem::Instance();
  return spawner ? spawner->SpawnWithId({at.x, at.y, 0}, kind) : nullptr;
}

}  // namespace stage
