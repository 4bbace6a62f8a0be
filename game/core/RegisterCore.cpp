#include "core/RegisterCore.h"

#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/InitalizedScene.h"
#include "core/LoadingCanvas.h"
#include "core/Manager.h"
#include "engine/serialize.h"
#include "engine/ui/register.h"

namespace game {

void RegisterCore() {
  // The loading screen is an interface and the play scene has a camera: the boot scenes need
  // the interface and render components (RegisterUiComponents registers both).
  engine::RegisterUiComponents();
  RegisterCoreEnums();
  engine::RegisterComponent<GameManager>("GameManager");
  engine::RegisterComponent<Manager>("Manager");
  engine::RegisterComponent<InitalizedScene>("InitalizedScene");
  engine::RegisterComponent<LoadingCanvas>("LoadingCanvas");
}

}  // namespace game
