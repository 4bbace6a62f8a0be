#pragma once
// The time bomb: counts down on its display and goes off when less than a second of its fuse
// is left (with the 7 s fuse it shows 6, 5, 4, 3, 2, 1 and goes off 6 s after it was
// enabled); a bullet, a blast, or lightning or fire reaching it set it off sooner. The fuse
// runs on game time, so it stops while the game's time is stopped, and restarts each time
// the pool hands the bomb out. Powers never push it: it keeps none.
#include "core/Enums.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "weapons/WeaponCore.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class TimeGenadeWeapon : public WeaponCore {
 public:
  float DamageZone = 5;  // blast radius, world units
  float Timer = 7;       // fuse, seconds
  ParticleType particleType = ParticleType::None;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the countdown digit

  static void Reflect(engine::Fields<TimeGenadeWeapon>& f);
  const char* TypeName() const override { return "TimeGenadeWeapon"; }

  void Explosive();
  void CaculateDamageAOE(engine::Vec2 direction, float damage) override;
  void InfluenceOfPower(const game::PowerData& power) override;

  // Seconds of fuse left and the digit on show (tests, the state dump).
  float TimeLeft() const { return timer; }
  void SetTimeLeft(float seconds) { timer = seconds; }  // a saved yard's fuse
  int DigitShown() const { return timerInt; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  float timer = 0;
  int timerInt = 0;
};

}  // namespace game
