#include "core/RegisterCore.h"

#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/InitalizedScene.h"
#include "core/LoadingCanvas.h"
#include "core/Manager.h"
#include "engine/serialize.h"

namespace game {

void RegisterCore() {
  RegisterCoreEnums();
  engine::RegisterComponent<GameManager>("GameManager");
  engine::RegisterComponent<Manager>("Manager");
  engine::RegisterComponent<InitalizedScene>("InitalizedScene");
  engine::RegisterComponent<LoadingCanvas>("LoadingCanvas");
}

}  // namespace game
