#pragma once
// The base of the firearms, the bow and the explosives. A touch that begins on the weapon's
// own collider selects it (DragState Selection) until any touch ends; wind and gravity push
// and pull it from wherever it lies on the map; a blast knocks it away from the centre.
//
// While enabled it listens, besides what ObjectCore hears, to OnTouchBegan and OnTouchEnded.
// Subclasses that override Start, OnEnable or OnDisable call the base first. The body is
// fetched when the behaviour starts (and on first need, should a blast come earlier).
#include "audio/Sound.h"
#include "core/Enums.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize.h"
#include "objects/ObjectCore.h"

namespace engine {
class Rigidbody2D;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class WeaponCore : public ObjectCore {
 public:
  game::WeaponType WeaponType = game::WeaponType::None;  // catalogue category; read by no behaviour
  float WeaponDamage = 0;                                // one shot's or one explosion's damage
  game::Sound shot = game::Sound::Spawned;               // played for each shot

  static void Reflect(engine::Fields<WeaponCore>& f) { ReflectBase(f); }
  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    ObjectCore::ReflectBase(f);
    f("WeaponType", &WeaponCore::WeaponType);
    f("WeaponDamage", &WeaponCore::WeaponDamage);
    f("shot", &WeaponCore::shot);
  }
  const char* TypeName() const override { return "WeaponCore"; }

  // --- bus handlers ---
  virtual void OnTouchBegan(const engine::RaycastHit2D& hit);
  virtual void OnTouchEnded(engine::Vec2 touchPosition);

  // The speed limit that the aimed guns apply after each aim: a body faster than 10 units per
  // second is slowed to 10. The arguments are for overrides.
  virtual void GunShot(engine::Vec3 touchPosition, engine::Vec2 direction);

  void CaculateDamageAOE(engine::Vec2 direction, float damage) override;
  void WindPower() override;
  void GravityPower() override;

  engine::Rigidbody2D* body();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Rigidbody2D> rb;
};

}  // namespace game
