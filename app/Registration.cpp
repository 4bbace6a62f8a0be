#include "Registration.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_system.h"
#include "engine/render/register.h"
#include "engine/serialize.h"
#include "engine/tween/ease.h"
#include "engine/ui/register.h"

// Game subsystems (one include each, beside its table entry below).
#include "ads/RegisterAds.h"
#include "audio/RegisterAudio.h"
#include "characters/RegisterCharacters.h"
#include "core/RegisterCore.h"
#include "input/RegisterInput.h"
#include "objects/RegisterObjects.h"
#include "powers/RegisterPowers.h"
#include "spawn/RegisterSpawn.h"
#include "storage/RegisterStorage.h"
#include "tools/RegisterTools.h"
#include "ui/RegisterUi.h"
#include "util/RegisterUtil.h"
#include "weapons/RegisterWeapons.h"
#include "yards/RegisterYards.h"

// The scene summary of scripted sessions lists the figures' body parts and the placed tools.
#include "characters/CharacterPart.h"
#include "engine/context.h"
#include "input/session/StateDump.h"
#include "tools/ToolSystem.h"

namespace app {

namespace {

struct Subsystem {
  std::string_view library;  // its name in RY_GAME_SUBSYSTEMS of app/CMakeLists.txt
  void (*registerTypes)();
};

// Every game subsystem, in the order they build on one another (later ones may replace an
// earlier one's hooks). A new subsystem adds its line here and in app/CMakeLists.txt, e.g.
//   {"game_<name>", game::Register<Name>},
constexpr Subsystem kGameSubsystems[] = {
    {"game_core", game::RegisterCore},
    {"game_util", game::RegisterUtil},
    {"game_storage", game::RegisterStorage},
    {"game_input", game::RegisterInput},
    {"game_spawn", game::RegisterSpawn},
    {"game_objects", game::RegisterObjects},
    {"game_characters", game::RegisterCharacters},
    {"game_weapons", game::RegisterWeapons},
    {"game_powers", game::RegisterPowers},
    {"game_tools", game::RegisterTools},
    {"game_yards", game::RegisterYards},
    {"game_audio", game::RegisterAudio},
    {"game_ads", game::RegisterAds},
    {"game_ui", game::RegisterUi},
};

}  // namespace

consteval bool Registers(std::string_view library) {
  for (const Subsystem& s : kGameSubsystems)
    if (s.library == library) return true;
  return false;
}

// The build's check that every listed subsystem has its entry above.
#include "RequiredSubsystems.inc"

void RegisterAll() {
  engine::RegisterCoreComponents();
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterEaseNames();
  engine::RegisterAudioComponents();
  engine::RegisterUiComponents();

  for (const Subsystem& s : kGameSubsystems) s.registerTypes();

  game::StateDumpLinks::Get().FigureParts = [](engine::GameObject& figure) {
    std::vector<game::PartState> parts;
    for (game::CharacterPart* p : figure.GetComponentsInChildren<game::CharacterPart>(true))
      parts.push_back({p->gameObject().name(), p->_hp, p->state, p->powerType, p->isCreatedBloodEffect});
    return parts;
  };
  game::StateDumpLinks::Get().Tools = [](engine::Context& ctx) {
    std::vector<game::ToolState> tools;
    const game::ToolCore* placing =
        game::ToolSystem::HasInstance() ? game::ToolSystem::Instance()->PlacingTool() : nullptr;
    for (game::ToolCore* t : ctx.FindObjectsOfType<game::ToolCore>()) {
      engine::Transform* free = t->StartPoint();
      engine::Transform* anchor = t->EndPoint();
      if (t == placing || !free || !anchor || !t->gameObject().activeInHierarchy()) continue;
      tools.push_back({t->toolType, free->position(), anchor->position(), t->RestLength()});
    }
    return tools;
  };
}

}  // namespace app
