/*
 * Makes the tool components known to the engine by name, after registering the enums, spawn types
 * and character types they build on.
 */
#include "tools/RegisterTools.h"

#include "characters/RegisterCharacters.h"
#include "core/Enums.h"
#include "engine/serialize.h"
#include "spawn/RegisterSpawn.h"
#include "tools/BandageTool.h"
#include "tools/RopeTool.h"
#include "tools/SpringTool.h"
#include "tools/SteelTool.h"
#include "tools/ToolSystem.h"
#include "tools/WoodTool.h"

namespace game {

void RegisterTools() {
  RegisterCoreEnums();
  RegisterSpawn();
  RegisterCharacters();  // the line-following trigger of the templates
  // Only concrete tools are listed: the bases ToolCore and SpringJointTool have no entry of their
  // own.
  engine::RegisterComponent<RopeTool>("RopeTool");
  engine::RegisterComponent<WoodTool>("WoodTool");
  engine::RegisterComponent<SteelTool>("SteelTool");
  engine::RegisterComponent<SpringTool>("SpringTool");
  engine::RegisterComponent<BandageTool>("BandageTool");
  engine::RegisterComponent<ToolSystem>("ToolSystem");
}

}  // namespace game
