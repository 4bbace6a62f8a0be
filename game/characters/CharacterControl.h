#pragma once
// The root behaviour of a ragdoll figure (the pool kinds Character, Zombie and Robot). Each
// time the spawner places the figure it gives every body part a new life and plays the spawn
// sound; it hands blasts and powers down to the parts; and from the parts' reports it sees
// when the head or the body has died. Then the figure is Broken: the spawner is told once,
// balance goes off, and 10 s later the figure goes back to its pool. A figure whose every part
// has been destroyed goes back 0.5 s after the last one, whichever comes first; a figure
// reused before either wait is over is not taken away by it.
//
// A touch on one of its parts selects the figure (DragState Selection) until the touch ends;
// parts of a selected figure are not destroyed.
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "core/PoolName.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"
#include "objects/Utility.h"

namespace engine {
struct RaycastHit2D;
}

namespace game {

class CharacterPart;

class CharacterControl : public Utility {
 public:
  std::vector<engine::Ref<CharacterPart>> characterParts;  // collected at the first initialisation
  engine::Color effectColorBlood{0.6f, 0.05f, 0.05f, 1};
  PoolName effectBulletCollision = PoolName::BulletExplosionRed;
  game::Sound spawn = game::Sound::SpawnedRagdoll;
  float timeAfterToRemove = 10;
  float timeRemove = 0;

  CharacterControl() { SetTicks(kTickUpdate | kTickFixedUpdate); }
  static void Reflect(engine::Fields<CharacterControl>& f);
  const char* TypeName() const override { return "CharacterControl"; }

  void Initialized(PoolName id, bool isReverse) override;

  // --- bus handlers ---
  void OnTouchBegan(const engine::RaycastHit2D& hit);
  void OnTouchEnded(engine::Vec2 touchPosition);

  // --- blasts and powers ---
  void CaculateDamageAOE(engine::Vec2 direction, float damage) override;
  void CaculateEffectAOE(ParticleType type, float _damage) override;
  void WindPower() override;
  void GravityPower() override;
  void LightingPower() override;
  void FirePower() override;
  void IcePower() override;

  // --- condition ---
  // A part's report: its position and state by name; anything else is ignored.
  void Report(const std::vector<std::string>& message) override;
  void ReportWeapon(const std::vector<engine::GameObject*>& /*gos*/) override {}
  void ChangeState(CharacterPosition characterPosition, CharacterState characterState);
  void RemoveObject() override;

  bool initialized() const { return initializeForTheFirstFime; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void AutoRemove();
  void OnCallRemoveCharacter();
  void IsDisable();
  void DisableBalance();
  // Calls f(part, distance, unit vector towards the centre) for the active parts in range of
  // the stored power.
  template <class F>
  void ForPartsInRange(F&& f);
  void Push(float sign);
  engine::Routine IgnoreCollisionAfter(float seconds);
  engine::Routine ReturnAfter(float seconds);

  bool initializeForTheFirstFime = false;
  engine::RoutineHandle returnRoutine_;
};

}  // namespace game
