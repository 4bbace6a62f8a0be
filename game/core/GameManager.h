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
#include "engine/serialize.h"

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
