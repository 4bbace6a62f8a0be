/*
 * Takes a figure made of several parts through its lives in the pool: placing it, following its
 * condition, applying blasts and powers, and sending it back. Initialized gathers the parts once
 * and resets them for each life. State reports lead either to Broken, which starts the removal
 * clock that Update drives, or to a short wait once all parts are destroyed. The powers read the
 * shared PowerData and pick their parts through one range filter, so PowerData must be filled in
 * before they are called.
 */
#include "characters/CharacterControl.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "characters/CharacterBalance.h"
#include "characters/CharacterPart.h"
#include "characters/IgnoreCollision.h"
#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "spawn/SpawnSystem.h"
#include "util/WaitForSecondCache.h"

namespace game {
namespace {

constexpr float kIgnoreCollisionDelay = 0.2f;
constexpr float kReturnDelay = 0.5f;  // after the last part was destroyed
constexpr float kPowerReach = 20;     // powers weaken linearly to nothing at this distance
constexpr float kWindForceScale = 0.02f;
constexpr float kMaxSpeedAfterPush = 10;
constexpr float kTinyDistance = 0.00001f;

}  // namespace

void CharacterControl::Reflect(engine::Fields<CharacterControl>& f) {
  ReflectBase(f);
  f("IsMovement", &CharacterControl::IsMovement);
  f("effectColorBlood", &CharacterControl::effectColorBlood);
  f("effectBulletCollision", &CharacterControl::effectBulletCollision);
  f("spawn", &CharacterControl::spawn);
  f("timeAfterToRemove", &CharacterControl::timeAfterToRemove);
}

void CharacterControl::OnEnable() {
  Utility::OnEnable();
  // The touch handlers are bound only while the figure is enabled; OnDisable has to remove the
  // same two, so a handler added here needs its counterpart there.
  GameEvent::OnTouchBegan += GameEvent::TouchBegan::Of<&CharacterControl::OnTouchBegan>(this);
  GameEvent::OnTouchEnded += GameEvent::TouchEnded::Of<&CharacterControl::OnTouchEnded>(this);
}

void CharacterControl::OnDisable() {
  Utility::OnDisable();
  GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Of<&CharacterControl::OnTouchBegan>(this);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Of<&CharacterControl::OnTouchEnded>(this);
}

void CharacterControl::Initialized(PoolName id, bool isReverse) {
  Utility::Initialized(id, isReverse);
  if (SoundManager::HasInstance())
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSpecial(spawn, 1);
  // The part list is built on the first placement only and kept for later lives, since the pool
  // reuses the same object.
  if (!initializeForTheFirstFime) {
    initializeForTheFirstFime = true;
    characterParts.clear();
    for (CharacterPart* p : gameObject().GetComponentsInChildren<CharacterPart>(true)) {
      p->SetupCharacter(effectColorBlood, effectBulletCollision);
      characterParts.emplace_back(p);
    }
  }
  // A wait of the last life must not take this one away.
  if (returnRoutine_.running()) StopRoutine(returnRoutine_);
  for (auto& ref : characterParts)
    if (CharacterPart* p = ref.Get()) p->InitializedPart();
  StartRoutine(IgnoreCollisionAfter(kIgnoreCollisionDelay));
  // The removal clock belongs to one life; time left over from the last would take this one away
  // early.
  timeRemove = 0;
}

engine::Routine CharacterControl::IgnoreCollisionAfter(float seconds) {
  co_await WaitForSecondCache::GetWFSCache(seconds);
  if (auto* ignore = gameObject().GetComponent<IgnoreCollision>()) ignore->IgnoreCollisionObject();
}

// ---------------------------------------------------------------- touches

void CharacterControl::OnTouchBegan(const engine::RaycastHit2D& hit) {
  if (!hit.collider) return;
  const engine::GameObject& touched = hit.collider->gameObject();
  if (!touched.CompareTag(Tag)) return;
  // The touched object must be a direct child of this figure. The tag alone would not tell apart
  // two figures that share it.
  if (touched.transform().parent() != &transform()) return;
  DragState = game::DragState::Selection;
}

// Any touch that ends clears the selection, wherever it ends.
void CharacterControl::OnTouchEnded(engine::Vec2 /*touchPosition*/) { DragState = game::DragState::None; }

// ---------------------------------------------------------------- condition

void CharacterControl::Report(const std::vector<std::string>& message) {
  // The position comes first and the state second; further entries are ignored, and a message that
  // is too short or does not parse changes nothing.
  if (message.size() < 2) return;
  CharacterPosition position;
  CharacterState state;
  if (!ParseCharacterPosition(message[0], position) || !ParseCharacterState(message[1], state)) return;
  ChangeState(position, state);
}

void CharacterControl::ChangeState(CharacterPosition characterPosition, CharacterState characterState) {
  // Losing the head or the body, whether dead or destroyed, breaks the figure. Other parts matter
  // only for the check at the end.
  const bool vital = characterPosition == CharacterPosition::Head || characterPosition == CharacterPosition::Body;
  const bool gone = characterState == CharacterState::Dead || characterState == CharacterState::Destroy;
  if (vital && gone) {
    // This has to come before the state becomes Broken, because it returns at once for a broken
    // figure. That is how the spawner is told once even when both the head and the body are lost.
    OnCallRemoveCharacter();
    UtilityState = game::UtilityState::Broken;
    DisableBalance();
    AutoRemove();
  }
  // Checked on each report, since the last part to be destroyed may be any of them.
  IsDisable();
}

void CharacterControl::OnCallRemoveCharacter() {
  if (UtilityState == game::UtilityState::Broken) return;
  if (SpawnSystem::HasInstance())
    if (SpawnSystem* spawner = SpawnSystem::Instance()) spawner->OnRemoveCharacter(&gameObject());
}

void CharacterControl::DisableBalance() {
  for (CharacterBalance* b : gameObject().GetComponentsInChildren<CharacterBalance>()) b->isBalance = false;
}

void CharacterControl::IsDisable() {
  // A wait already running is not started twice, and a figure with no parts does not count as
  // destroyed.
  if (characterParts.empty() || returnRoutine_.running()) return;
  // A part whose object is gone counts as destroyed, so it does not hold the figure back.
  for (auto& ref : characterParts)
    if (CharacterPart* p = ref.Get(); p && p->state != CharacterState::Destroy) return;
  returnRoutine_ = StartRoutine(ReturnAfter(kReturnDelay));
}

// Owned by the figure, so a figure that goes back to the pool some other way first (and may
// be placed again before the wait is over) is not taken away by it.
engine::Routine CharacterControl::ReturnAfter(float seconds) {
  co_await WaitForSecondCache::GetWFSCache(seconds);
  ObjectCore::RemoveObject();
}

void CharacterControl::Update() { AutoRemove(); }

void CharacterControl::AutoRemove() {
  // Time adds up only while the figure is broken, so an unbroken one is never removed by this
  // clock.
  if (UtilityState != game::UtilityState::Broken) return;
  timeRemove += engine::Time::deltaTime();
  if (timeRemove > timeAfterToRemove) RemoveObject();
}

void CharacterControl::RemoveObject() {
  // Effects are cleared before the figure goes back, so that none stays on the parts while it is
  // pooled.
  for (auto& ref : characterParts)
    if (CharacterPart* p = ref.Get()) p->ClearEffect();
  // The spawner counts the figure out when the pool takes it back.
  ObjectCore::RemoveObject();
}

// ---------------------------------------------------------------- blasts and powers

void CharacterControl::CaculateDamageAOE(engine::Vec2 direction, float damage) {
  for (auto& ref : characterParts) {
    CharacterPart* p = ref.Get();
    if (!p) continue;
    // The damage gets the direction as given and the push its opposite, so with a direction
    // pointing at the blast the parts are thrown away from it. Distance plays no role here: each
    // part takes the same damage.
    p->CaculateDamage(damage, engine::Vec3{direction.x, direction.y, 0});
    p->AddForce(engine::Vec3{-direction.x, -direction.y, 0}, 1, kMaxSpeedAfterPush);
  }
}

void CharacterControl::CaculateEffectAOE(ParticleType type, float _damage) {
  // Fire is the only blast type with an after-effect on figures; the others end here.
  if (type != ParticleType::Fire) return;
  for (auto& ref : characterParts)
    if (CharacterPart* p = ref.Get()) p->AddPower(PowerType::Fire, _damage);
}

// Calls f with each active part in range, its distance and the unit vector from the part to the
// centre. For a part at (0, 0) and a centre at (3, 4) these are 5 and (0.6, 0.8).
template <class F>
void CharacterControl::ForPartsInRange(F&& f) {
  const engine::Vec2 centre = PowerData.PowerPosition;
  for (auto& ref : characterParts) {
    CharacterPart* p = ref.Get();
    // A switched-off part has no body in the world to act on.
    if (!p || !p->gameObject().activeInHierarchy()) continue;
    const engine::Vec2 toCentre = centre - p->GetPosition();
    const float d = toCentre.Magnitude();
    // The limit is strict, so a part exactly PowerSize away is left out.
    if (!(PowerData.PowerSize > d)) continue;
    // At the centre itself there is no direction, and dividing by a distance near zero would give
    // a huge or invalid vector, so f gets a zero vector.
    f(*p, d, d <= kTinyDistance ? engine::Vec2{} : toCentre / d);
  }
}

void CharacterControl::Push(float sign) {
  const float scale = PowerData.PowerScale;
  ForPartsInRange([&](CharacterPart& p, float d, engine::Vec2 u) {
    // With scale 1 the strength is 15 at a distance of 5 and 0 at 20. Past that the factor changes
    // sign, so the push keeps its direction only while PowerSize stays within kPowerReach.
    const engine::Vec2 push = u * (sign * (kPowerReach - d) * scale);
    p.AddForce({push.x, push.y, 0}, kWindForceScale, kMaxSpeedAfterPush);
  });
}

// The unit vector points to the centre, so a negative sign blows parts away from it and a positive
// one pulls them in.
void CharacterControl::WindPower() { Push(-1); }

void CharacterControl::GravityPower() { Push(1); }

void CharacterControl::LightingPower() {
  const float scale = PowerData.PowerScale, damage = PowerData.Damage;
  ForPartsInRange([&](CharacterPart& p, float d, engine::Vec2) {
    // The random vector is at most 1 long, so at a distance of 5 with scale 1 the jolt is at most
    // 30, in any direction.
    p.AddForce(engine::Random::insideUnitSphere() * ((kPowerReach - d) * scale * 2), 1, kMaxSpeedAfterPush);
    p.AddPower(PowerType::Lighting, damage);
    p.LightingEffect();
  });
  // One strike hits once.
  Utility::LightingPower();
}

void CharacterControl::FirePower() {
  const float scale = PowerData.PowerScale, dps = PowerData.DamagePerSecond;
  const PowerType kind = PowerData.PowerType;
  ForPartsInRange([&](CharacterPart& p, float d, engine::Vec2) {
    // Dead parts do not catch fire, and a part whose power is already Fire is passed over, so
    // repeated calls neither jolt it nor add to its burning.
    if (p.state == CharacterState::Dead || p.powerType == PowerType::Fire) return;
    p.AddForce(engine::Random::insideUnitSphere() * ((kPowerReach - d) * scale * 2), 1, kMaxSpeedAfterPush);
    p.AddPower(kind, dps);
  });
}

void CharacterControl::IcePower() {
  const PowerType kind = PowerData.PowerType;
  ForPartsInRange([&](CharacterPart& p, float, engine::Vec2) {
    if (p.state == CharacterState::Dead || p.powerType == PowerType::Ice) return;
    // Ice gives no push and carries no damage, hence the zero.
    p.AddPower(kind, 0);
  });
}

}  // namespace game
