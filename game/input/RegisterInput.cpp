/*
 * Makes the input behaviours known to the engine and fills in the hooks through which the core and
 * object code reach them. The core, render and physics registrations run first, then the hooks are
 * set.
 */
#include "input/RegisterInput.h"

#include "core/CoreLinks.h"
#include "core/RegisterCore.h"
#include "engine/physics/physics_system.h"
#include "engine/render/register.h"
#include "engine/serialize.h"
#include "input/BlockManager.h"
#include "input/CameraHandle.h"
#include "input/DragManager.h"
#include "input/RaycastManager.h"
#include "input/TouchHandle.h"
#include "objects/ObjectLinks.h"

namespace game {

void RegisterInput() {
  RegisterCore();
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterComponent<RaycastManager>("RaycastManager");
  engine::RegisterComponent<TouchHandle>("TouchHandle");
  engine::RegisterComponent<DragManager>("DragManager");
  engine::RegisterComponent<CameraHandle>("CameraHandle");
  engine::RegisterComponent<BlockManager>("BlockManager");

  CoreLinks& core = CoreLinks::Get();
  // The rig is looked up at each call, not captured here, so the hook follows whichever instance
  // exists then and does nothing when there is none.
  core.OnMainScene = [] {
    if (CameraHandle* rig = CameraHandle::Instance()) rig->OnMainScene();
  };
  core.OnGameScene = [] {
    if (CameraHandle* rig = CameraHandle::Instance()) rig->OnGameScene();
  };
  core.SetMapById = [](GameMap map) {
    if (BlockManager* blocks = BlockManager::Instance()) blocks->SetMapById(map);
  };
  ObjectLinks::Get().ConvertPosition = [](engine::Vec2 position, float addX, float addY) {
    BlockManager* blocks = BlockManager::Instance();
    // Without map blocks the position comes back unchanged, with addX and addY unused.
    return blocks ? blocks->ConvertPosition(position, addX, addY) : position;
  };
}

}  // namespace game
