/*
 * Asks the Manager to replace the init scene, or stays put without one.
 */
#include "core/InitalizedScene.h"

#include "core/Manager.h"

namespace game {

void InitalizedScene::Start() {
  if (Manager* manager = Manager::Instance()) manager->LoadScene(Scene::Ingame, LoadSceneMode::Single);
}

}  // namespace game
