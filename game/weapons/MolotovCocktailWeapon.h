#pragma once
// The fire bottle: its fuse burns down from the moment it is enabled; a tap on it in free
// play, a bullet, a blast, or lightning or fire reaching it set it off sooner. Its blast
// carries the template's element (fire), so figures it reaches start burning. It is never
// selected by a touch, and powers never push it: it keeps none.
#include "core/Enums.h"
#include "engine/serialize_fwd.h"
#include "weapons/WeaponCore.h"

namespace game {

class MolotovCocktailWeapon : public WeaponCore {
 public:
  float DamageZone = 5;  // blast radius, world units
  ParticleType particleType = ParticleType::None;
  float Timer = 5;  // fuse, seconds

  static void Reflect(engine::Fields<MolotovCocktailWeapon>& f);
  const char* TypeName() const override { return "MolotovCocktailWeapon"; }

  void Explosive();
  void CaculateDamageAOE(engine::Vec2 direction, float damage) override;
  void InfluenceOfPower(const game::PowerData& power) override;
  void OnTouchBegan(const engine::RaycastHit2D& hit) override;

  float TimeLeft() const { return timer; }
  void SetTimeLeft(float seconds) { timer = seconds; }  // a saved yard's fuse

 protected:
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  float timer = 0;
};

}  // namespace game
