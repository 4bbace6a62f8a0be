#pragma once
// The enumerations that several subsystems share. All are 32-bit with the values shown; their
// names are registered with the data loader (RegisterCoreEnums) so scene and template data may
// name them.
#include <cstdint>

namespace game {

enum class GameState : std::int32_t { Default = 0, Pause = 1 };

// The play mode. None is the home screen.
enum class Gameplay : std::int32_t { None = 0, Ingame = 1, Power = 2, Tool = 3, Spawn = 4, Remove = 5 };

// No operation sets Normal; it is kept for the data that names it.
enum class CharacterState : std::int32_t { Strong = 0, Normal = 1, Dead = 2, Destroy = 3 };
enum class CharacterPosition : std::int32_t { Head = 0, Body = 1, Arm = 2, Leg = 3 };
enum class CharacterSupport : std::int32_t { Normal = 0, Balance = 1 };
enum class CharacterJoint : std::int32_t { Normal = 0, Connect = 1 };
enum class UtilityState : std::int32_t { Normal = 0, Broken = 1 };
enum class DragState : std::int32_t { None = 0, Selection = 1 };
enum class PowerType : std::int32_t { None = 0, Wind = 1, Gravity = 2, Lighting = 3, Fire = 4, Ice = 5, Water = 6 };
enum class ToolType : std::int32_t { None = 0, Rope = 1, Wood = 2, Steel = 3, Spring = 4, Bandage = 5 };
// None is 6, not 0: catalogue data counts the categories from Melee.
enum class WeaponType : std::int32_t {
  Melee = 0,
  Gun = 1,
  Explosives = 2,
  Vehicle = 3,
  Material = 4,
  Biohazard = 5,
  None = 6
};
enum class ParticleType : std::int32_t { None = 0, Fire = 1, Ice = 2 };
// The names double as the scene-object names of the map blocks.
enum class GameMap : std::int32_t { Default = 0, Autumn = 1, Game = 2, Space = 3 };

// Scenes by build index.
enum class Scene : std::int32_t { Loading = 0, Init = 1, Ingame = 2 };

// Registers the names of every enumeration declared in core/ with the data loader. Idempotent.
void RegisterCoreEnums();

}  // namespace game
