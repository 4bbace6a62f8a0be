/*
 * Gives the data loader the text names of the game's shared enumerations, so that data can spell a
 * value as a word. One function makes one typed call per enumeration, each passing a table of name
 * and enumerator pairs. The number travels with the enumerator, not with its place in the table,
 * so rows may be reordered freely. PoolName and Popup come from their own headers but are
 * registered here with the rest.
 */
#include "core/Enums.h"

#include "core/PoolName.h"
#include "core/Popup.h"
#include "engine/serialize.h"

namespace game {

// The tables are written by hand and the compiler does not compare them with the declarations. A
// new enumerator therefore needs a row here as well as in its header, or data cannot name it. The
// quoted text is what data has to match, so renaming an enumerator in code can leave its string
// alone, while changing the string breaks data that uses the old one.
void RegisterCoreEnums() {
  using engine::RegisterEnum;
  // GameManager reflects a field of this type, also called GameState, next to its State and Map
  // fields, whose types are registered below.
  RegisterEnum<GameState>({{"Default", GameState::Default}, {"Pause", GameState::Pause}});
  RegisterEnum<Gameplay>({{"None", Gameplay::None},
                          {"Ingame", Gameplay::Ingame},
                          {"Power", Gameplay::Power},
                          {"Tool", Gameplay::Tool},
                          {"Spawn", Gameplay::Spawn},
                          {"Remove", Gameplay::Remove}});
  // Names are only unique within one enumeration: "Normal" is 1 here but 0 in CharacterSupport,
  // CharacterJoint and UtilityState. The template argument keeps the tables apart.
  RegisterEnum<CharacterState>({{"Strong", CharacterState::Strong},
                                {"Normal", CharacterState::Normal},
                                {"Dead", CharacterState::Dead},
                                {"Destroy", CharacterState::Destroy}});
  RegisterEnum<CharacterPosition>({{"Head", CharacterPosition::Head},
                                   {"Body", CharacterPosition::Body},
                                   {"Arm", CharacterPosition::Arm},
                                   {"Leg", CharacterPosition::Leg}});
  RegisterEnum<CharacterSupport>({{"Normal", CharacterSupport::Normal}, {"Balance", CharacterSupport::Balance}});
  RegisterEnum<CharacterJoint>({{"Normal", CharacterJoint::Normal}, {"Connect", CharacterJoint::Connect}});
  RegisterEnum<UtilityState>({{"Normal", UtilityState::Normal}, {"Broken", UtilityState::Broken}});
  RegisterEnum<DragState>({{"None", DragState::None}, {"Selection", DragState::Selection}});
  // "Fire" is 4 and "Ice" is 5 in this table, while ParticleType gives the same words 1 and 2, so
  // a number cannot be carried from one type to the other.
  RegisterEnum<PowerType>({{"None", PowerType::None},
                           {"Wind", PowerType::Wind},
                           {"Gravity", PowerType::Gravity},
                           {"Lighting", PowerType::Lighting},
                           {"Fire", PowerType::Fire},
                           {"Ice", PowerType::Ice},
                           {"Water", PowerType::Water}});
  RegisterEnum<ToolType>({{"None", ToolType::None},
                          {"Rope", ToolType::Rope},
                          {"Wood", ToolType::Wood},
                          {"Steel", ToolType::Steel},
                          {"Spring", ToolType::Spring},
                          {"Bandage", ToolType::Bandage}});
  // "None" is listed last to follow its value, 6; a zero in this type means Melee, unlike in
  // PowerType or ToolType.
  RegisterEnum<WeaponType>({{"Melee", WeaponType::Melee},
                            {"Gun", WeaponType::Gun},
                            {"Explosives", WeaponType::Explosives},
                            {"Vehicle", WeaponType::Vehicle},
                            {"Material", WeaponType::Material},
                            {"Biohazard", WeaponType::Biohazard},
                            {"None", WeaponType::None}});
  RegisterEnum<ParticleType>({{"None", ParticleType::None}, {"Fire", ParticleType::Fire}, {"Ice", ParticleType::Ice}});
  RegisterEnum<GameMap>(
      {{"Default", GameMap::Default}, {"Autumn", GameMap::Autumn}, {"Game", GameMap::Game}, {"Space", GameMap::Space}});
  // These values are also used as numbers: GameManager::ResetGame casts Scene::Loading to int,
  // giving build index 0.
  RegisterEnum<Scene>({{"Loading", Scene::Loading}, {"Init", Scene::Init}, {"Ingame", Scene::Ingame}});
  RegisterEnum<Popup>({{"None", Popup::None},
                       {"RateUs", Popup::RateUs},
                       {"Born", Popup::Born},
                       {"Language", Popup::Language},
                       {"Setting", Popup::Setting}});
  // The longest table, and the one most likely to fall behind its header when a pooled object is
  // added.
  RegisterEnum<PoolName>({{"None", PoolName::None},
                          {"BloodSprayShort", PoolName::BloodSprayShort},
                          {"MuzzleFlashSpikyRed", PoolName::MuzzleFlashSpikyRed},
                          {"BulletExplosionRed", PoolName::BulletExplosionRed},
                          {"BloodExplosionDirectional", PoolName::BloodExplosionDirectional},
                          {"TorchFireRed", PoolName::TorchFireRed},
                          {"RocketExplosionRed", PoolName::RocketExplosionRed},
                          {"ClusterExplosionRed", PoolName::ClusterExplosionRed},
                          {"AK47", PoolName::AK47},
                          {"Shotgun", PoolName::Shotgun},
                          {"Pistol", PoolName::Pistol},
                          {"TimeBomb", PoolName::TimeBomb},
                          {"MolotovCocktail", PoolName::MolotovCocktail},
                          {"NuclearBomb", PoolName::NuclearBomb},
                          {"LandMine", PoolName::LandMine},
                          {"Axe", PoolName::Axe},
                          {"Hammer", PoolName::Hammer},
                          {"IceSword", PoolName::IceSword},
                          {"Katarina", PoolName::Katarina},
                          {"Grenade", PoolName::Grenade},
                          {"Aquila", PoolName::Aquila},
                          {"Excalibur", PoolName::Excalibur},
                          {"SpikeSaw", PoolName::SpikeSaw},
                          {"TorchIceBlue", PoolName::TorchIceBlue},
                          {"Trident", PoolName::Trident},
                          {"IceBroker", PoolName::IceBroker},
                          {"Character", PoolName::Character},
                          {"Zombie", PoolName::Zombie},
                          {"Robot", PoolName::Robot},
                          {"AR15", PoolName::AR15},
                          {"Sniper", PoolName::Sniper},
                          {"Bow", PoolName::Bow},
                          {"WoodenCrate", PoolName::WoodenCrate}});
}

}  // namespace game
