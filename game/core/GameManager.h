#pragma once
// The play scene's game manager: the paused flag, the play mode and the map. Other behaviours
// change State and Map by plain assignment; the manager notices on its next frame tick and
// reacts at most once per frame. It also runs the play scene's start (the opening ad behind the
// loading screen, then the first-run popups) and answers the touch-point ray tests.
#include <vector>

#include "core/Enums.h"
#include "core/SceneSingleton.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"

namespace engine {
class Collider2D;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class GameManager : public SceneSingleton<GameManager> {
 public:
  game::GameState GameState = game::GameState::Default;
  Gameplay State = Gameplay::None;
  GameMap Map = GameMap::Default;

  static void Reflect(engine::Fields<GameManager>& f);

  // Loads the loading scene in place of every open scene: the game's flow starts over.
  void ResetGame();
  void OnChangeState(Gameplay state);
  void OnchangeMap(GameMap map);

  engine::Routine StartSequence();

  // True when the primary pointer went down this frame while an interface element is
  // selected: the input layer then skips its frame, so a press on the interface is not also a
  // touch on the scene.
  static bool IsClickingUI();
  // The collider under a screen position (pixels), or none. `layerMask` names the layers to
  // ignore: the ray tests the complement.
  static engine::Collider2D* RaycastChecking(engine::Vec3 touchPosition, int layerMask);
  static std::vector<engine::RaycastHit2D> RaycastAllChecking(engine::Vec3 touchPosition, int layerMask);

  // The play mode and map last acted on.
  Gameplay actedState() const { return _state; }
  GameMap actedMap() const { return _map; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Gameplay _state = Gameplay::None;
  GameMap _map = GameMap::Default;
};

}  // namespace game
