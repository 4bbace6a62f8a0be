#pragma once
// The headless stage of the tests and benchmarks: the game's own composition (every component
// type registered, the engine installed as the executable installs it), a shipped scene loaded
// from data/ whole or by the names of its root objects, and scripted touches that reach the
// game through the real input path. Tests prove behaviour on the data the game ships.
//
//   stage::Stage s({.parts = {"Camera Rig", "Map", "Touch Input", "GameManager", "PoolManager",
//                             "SpawnSystem"}});
//   game::ObjectCore* figure = s.Spawn(game::PoolName::Character, {0, s.FloorTop() + 1.3f});
//   auto finger = s.Press(headPosition);
//   s.MoveTo(finger, headPosition + engine::Vec2{0, 3}, 0.5f);
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/PoolName.h"
#include "engine/context.h"
#include "engine/input/scripted_input.h"
#include "engine/math.h"
#include "engine/render/render_system.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class GameManager;
class ObjectCore;
}  // namespace game

namespace stage {

// The shipped data folder (the source tree's data/).
std::string DataDir();

struct StageOptions {
  std::string scene = "Ingame";  // data/scenes/<scene>.json
  // The scene's root objects to load, by name in the scene file (an "include" entry by its
  // file, e.g. "audio/SoundManager.json"); empty: the whole scene.
  std::vector<std::string> parts;
  // No drawing by default; the game's screen size.
  engine::RenderOptions render = {engine::RenderBackend::Null, 1280, 720};
  // False: the scene's game manager is switched off before its first frame (its opening
  // sequence waits for an ad and opens the first-run popups) and left in play mode Ingame.
  bool gameManagerRuns = false;
  std::uint32_t seed = 5489u;
  float dt = 1.0f / 60;  // one frame of Step, Run and the touch helpers
};

// The yard's field without its interface: the map, the camera, touch input, the game manager, the
// pools and the spawner.
StageOptions FieldOptions(const engine::RenderOptions& render = {engine::RenderBackend::Null, 1280, 720});

class Stage {
 public:
  explicit Stage(StageOptions options = {});
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // Empty when the scene loaded; otherwise what went wrong (also logged as an error).
  const std::string& error() const { return error_; }
  const StageOptions& options() const { return options_; }

  // The object at a path of names from a root ("Touch Input/DragManager"); null when none.
  engine::GameObject* Find(const std::string& path) const;
  template <class T>
  T* Get() {
    return ctx.FindObjectOfType<T>();
  }
  game::GameManager* gameManager() { return gameManager_; }
  engine::Camera* camera() const;

  void Step(int frames = 1);
  void Run(float seconds);

  // Touches in world units, turned into screen pixels by the main camera and fed to the input
  // system as the window's touches are. Each call runs the frames it takes. No frame has run
  // when the stage is made: the play camera frames the yard in the first, so step once before
  // touching a world point.
  engine::Vec2 Screen(engine::Vec2 world) const;
  std::int64_t Press(engine::Vec2 world);                               // lands, one frame
  void MoveTo(std::int64_t finger, engine::Vec2 world, float seconds);  // a step each frame
  void Release(std::int64_t finger);                                    // lifts, one frame
  void Tap(engine::Vec2 world);
  engine::ScriptedInput& input() { return *input_; }

  // The top of the first surface straight below (x, from), by a ray; nullopt over nothing.
  std::optional<float> SurfaceBelow(float x, float from = 50) const;
  // The top of the map's floor at x (the surface the figures stand on), found from y = 0 down.
  float FloorTop(float x = 0) const;

  // Through the scene's spawner, as an item placed by touch is.
  game::ObjectCore* Spawn(game::PoolName kind, engine::Vec2 at);

  engine::Context ctx;

 private:
  StageOptions options_;
  std::optional<engine::ScriptedInput> input_;
  std::unordered_map<std::int64_t, engine::Vec2> last_;  // each finger's world point
  game::GameManager* gameManager_ = nullptr;
  std::string error_;
};

}  // namespace stage
