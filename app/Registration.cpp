#include "Registration.h"

#include "engine/serialize.h"

// Engine libraries.
#if defined(RY_HAVE_ENGINE_RENDER) && __has_include("engine/render/register.h")
#include "engine/render/register.h"
#define RY_REG_RENDER 1
#endif
#if defined(RY_HAVE_ENGINE_PHYSICS) && __has_include("engine/physics/physics_system.h")
#include "engine/physics/physics_system.h"
#define RY_REG_PHYSICS 1
#endif
#if defined(RY_HAVE_ENGINE_TWEEN) && __has_include("engine/tween/ease.h")
#include "engine/tween/ease.h"
#define RY_REG_TWEEN 1
#endif
#if defined(RY_HAVE_ENGINE_AUDIO) && __has_include("engine/audio/audio_source.h")
#include "engine/audio/audio_source.h"
#define RY_REG_AUDIO 1
#endif
#if defined(RY_HAVE_ENGINE_UI) && __has_include("engine/ui/register.h")
#include "engine/ui/register.h"
#define RY_REG_UI 1
#endif

// Game subsystems, in the order they build on one another.
#if defined(RY_HAVE_GAME_CORE) && __has_include("core/RegisterCore.h")
#include "core/RegisterCore.h"
#define RY_REG_GAME_CORE 1
#endif
#if defined(RY_HAVE_GAME_UTIL) && __has_include("util/RegisterUtil.h")
#include "util/RegisterUtil.h"
#define RY_REG_GAME_UTIL 1
#endif
#if defined(RY_HAVE_GAME_STORAGE) && __has_include("storage/RegisterStorage.h")
#include "storage/RegisterStorage.h"
#define RY_REG_GAME_STORAGE 1
#endif
#if defined(RY_HAVE_GAME_INPUT) && __has_include("input/RegisterInput.h")
#include "input/RegisterInput.h"
#define RY_REG_GAME_INPUT 1
#endif
#if defined(RY_HAVE_GAME_SPAWN) && __has_include("spawn/RegisterSpawn.h")
#include "spawn/RegisterSpawn.h"
#define RY_REG_GAME_SPAWN 1
#endif
#if defined(RY_HAVE_GAME_OBJECTS) && __has_include("objects/RegisterObjects.h")
#include "objects/RegisterObjects.h"
#define RY_REG_GAME_OBJECTS 1
#endif
#if defined(RY_HAVE_GAME_CHARACTERS) && __has_include("characters/RegisterCharacters.h")
#include "characters/RegisterCharacters.h"
#define RY_REG_GAME_CHARACTERS 1
#endif
#if defined(RY_HAVE_GAME_WEAPONS) && __has_include("weapons/RegisterWeapons.h")
#include "weapons/RegisterWeapons.h"
#define RY_REG_GAME_WEAPONS 1
#endif
#if defined(RY_HAVE_GAME_TOOLS) && __has_include("tools/RegisterTools.h")
#include "tools/RegisterTools.h"
#define RY_REG_GAME_TOOLS 1
#endif
#if defined(RY_HAVE_GAME_POWERS) && __has_include("powers/RegisterPowers.h")
#include "powers/RegisterPowers.h"
#define RY_REG_GAME_POWERS 1
#endif
#if defined(RY_HAVE_GAME_AUDIO) && __has_include("audio/RegisterAudio.h")
#include "audio/RegisterAudio.h"
#define RY_REG_GAME_AUDIO 1
#endif
#if defined(RY_HAVE_GAME_ADS) && __has_include("ads/RegisterAds.h")
#include "ads/RegisterAds.h"
#define RY_REG_GAME_ADS 1
#endif
#if defined(RY_HAVE_GAME_UI) && __has_include("ui/RegisterUi.h")
#include "ui/RegisterUi.h"
#define RY_REG_GAME_UI 1
#endif

// The scene summary of scripted sessions lists the figures' body parts.
#if defined(RY_REG_GAME_INPUT) && defined(RY_REG_GAME_CHARACTERS) && \
    __has_include("input/session/StateDump.h") && __has_include("characters/CharacterPart.h")
#include "characters/CharacterPart.h"
#include "input/session/StateDump.h"
#define RY_LINK_DUMP_PARTS 1
#endif

namespace app {

void RegisterAll() {
  engine::RegisterCoreComponents();
#ifdef RY_REG_RENDER
  engine::RegisterRenderComponents();
#endif
#ifdef RY_REG_PHYSICS
  engine::RegisterPhysicsComponents();
#endif
#ifdef RY_REG_TWEEN
  engine::RegisterEaseNames();
#endif
#ifdef RY_REG_AUDIO
  engine::RegisterAudioComponents();
#endif
#ifdef RY_REG_UI
  engine::RegisterUiComponents();
#endif

#ifdef RY_REG_GAME_CORE
  game::RegisterCore();
#endif
#ifdef RY_REG_GAME_UTIL
  game::RegisterUtil();
#endif
#ifdef RY_REG_GAME_STORAGE
  game::RegisterStorage();
#endif
#ifdef RY_REG_GAME_INPUT
  game::RegisterInput();
#endif
#ifdef RY_REG_GAME_SPAWN
  game::RegisterSpawn();
#endif
#ifdef RY_REG_GAME_OBJECTS
  game::RegisterObjects();
#endif
#ifdef RY_REG_GAME_CHARACTERS
  game::RegisterCharacters();
#endif
#ifdef RY_REG_GAME_WEAPONS
  game::RegisterWeapons();
#endif
#ifdef RY_REG_GAME_TOOLS
  game::RegisterTools();
#endif
#ifdef RY_REG_GAME_POWERS
  game::RegisterPowers();
#endif
#ifdef RY_REG_GAME_AUDIO
  game::RegisterAudio();
#endif
#ifdef RY_REG_GAME_ADS
  game::RegisterAds();
#endif
#ifdef RY_REG_GAME_UI
  game::RegisterUi();
#endif
#ifdef RY_LINK_DUMP_PARTS
  game::StateDumpLinks::Get().FigureParts = [](engine::GameObject& figure) {
    std::vector<game::PartState> parts;
    for (game::CharacterPart* p : figure.GetComponentsInChildren<game::CharacterPart>(true))
      parts.push_back({p->gameObject().name(), p->_hp, p->state});
    return parts;
  };
#endif
}

}  // namespace app
