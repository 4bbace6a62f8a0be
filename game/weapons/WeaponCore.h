#pragma once
// The base of the firearms, the bow and the explosives: a HeldWeapon (selected by a touch on
// its own collider, pushed by wind and gravity, knocked away by blasts) with the catalogue
// record, the damage and the sound of a shot, and the speed limit of the aimed guns.
#include "audio/Sound.h"
#include "core/Enums.h"
#include "engine/math.h"
#include "engine/serialize_fwd.h"
#include "weapons/WeaponShared.h"

namespace game {

class WeaponCore : public HeldWeapon {
 public:
  game::WeaponType WeaponType = game::WeaponType::None;  // catalogue category; read by no behaviour
  float WeaponDamage = 0;                                // one shot's or one explosion's damage
  game::Sound shot = game::Sound::Spawned;               // played for each shot

  static void Reflect(engine::Fields<WeaponCore>& f);
  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    ObjectCore::ReflectBase(f);
    f("WeaponType", &WeaponCore::WeaponType);
    f("WeaponDamage", &WeaponCore::WeaponDamage);
    f("shot", &WeaponCore::shot);
  }
  const char* TypeName() const override { return "WeaponCore"; }

  // The speed limit that the aimed guns apply after each aim: a body faster than 10 units per
  // second is slowed to 10. The arguments are for overrides.
  virtual void GunShot(engine::Vec3 touchPosition, engine::Vec2 direction);
};

}  // namespace game
