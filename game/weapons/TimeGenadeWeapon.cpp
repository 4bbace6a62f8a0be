#include "weapons/TimeGenadeWeapon.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "ui/SpriteNumberSystem.h"
#include "weapons/Blast.h"

namespace game {

void TimeGenadeWeapon::Reflect(engine::Fields<TimeGenadeWeapon>& f) {
  WeaponCore::ReflectBase(f);
  f("DamageZone", &TimeGenadeWeapon::DamageZone);
  f("Timer", &TimeGenadeWeapon::Timer);
  f("particleType", &TimeGenadeWeapon::particleType);
  f("spriteRenderer", &TimeGenadeWeapon::spriteRenderer);
}

void TimeGenadeWeapon::OnEnable() {
  WeaponCore::OnEnable();
  timer = Timer;
  timerInt = static_cast<int>(Timer);
  // The display is dark until the first tick shows the first digit: a reused bomb must not
  // flash the digit it went off with.
  if (engine::SpriteRenderer* display = spriteRenderer.Get()) display->sprite = nullptr;
}

void TimeGenadeWeapon::Update() {
  if (UtilityState == game::UtilityState::Broken) return;
  timer -= engine::Time::deltaTime();
  const int shown = static_cast<int>(timer);  // truncated towards zero
  // Past the last second it goes off whatever the digit: a fuse shorter than a second, or a
  // frame longer than one, must not step over the zero.
  if (shown == timerInt && timer >= 1) return;
  timerInt = std::max(shown, 0);
  if (timer < 1) Explosive();
  if (engine::SpriteRenderer* display = spriteRenderer.Get())
    display->sprite = SpriteNumberSystem::Instance() ? SpriteNumberSystem::Instance()->GetSprite(timerInt) : nullptr;
}

void TimeGenadeWeapon::Explosive() {
  if (UtilityState == game::UtilityState::Broken) return;
  UtilityState = game::UtilityState::Broken;
  GoOff(*this, PoolName::ClusterExplosionRed, engine::Vec3{1, 1, 1}, DamageZone, particleType, PoolName::TimeBomb);
}

void TimeGenadeWeapon::CaculateDamageAOE(engine::Vec2 /*direction*/, float /*damage*/) { Explosive(); }

void TimeGenadeWeapon::InfluenceOfPower(const game::PowerData& power) {
  if (PowerSetsOff(power, GetPosition())) Explosive();
}

void TimeGenadeWeapon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (IsBulletContact(collision)) Explosive();
}

}  // namespace game
