/*
 * Keeps a placed object's shared behaviour running from events on the game bus: a broadcast power
 * is stored and applied on physics ticks, an area blast becomes damage and a direction, and pause
 * touches drag the object. A drag passes through three handlers in order: touch-began records the
 * start and sets IsMoveOnPause, touch-move follows the finger while that flag is set, and
 * touch-end clears it and may start a slide back. BeganPosition and BeganOffset carry the state
 * between them. Distances and drag starts are measured from GetPosition, which goes through the
 * virtual GetCenter.
 */
#include "objects/ObjectCore.h"

#include <algorithm>

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "objects/ObjectLinks.h"

namespace game {

void ObjectCore::Reflect(engine::Fields<ObjectCore>& f) { ReflectBase(f); }
namespace {

constexpr std::string_view kPeople = "People";
constexpr std::string_view kCenterName = "body-1";
constexpr float kMinBlastDistance = 0.1f;
constexpr float kBlastDamageRate = 0.75f;
constexpr float kBlastSizeCap = 10;
constexpr float kBlastPush = 1.25f;
constexpr float kPauseDragSpeed = 60;  // world units per second of real time
constexpr float kSlideBackSeconds = 0.15f;
// Layer 29 marks places where paused drops slide back; the ray tests get the layers to ignore.
constexpr int kAllButLayer29 = ~(1 << 29);

// Searches depth first, finishing one child's whole subtree before looking at the next child. A
// deep match under the first child therefore wins over a direct second child. The starting
// transform itself is not tested.
engine::Transform* FindDescendant(engine::Transform& t, std::string_view name) {
  for (engine::Transform* ch : t.children()) {
    if (ch->gameObject().name() == name) return ch;
    if (engine::Transform* found = FindDescendant(*ch, name)) return found;
  }
  return nullptr;
}

engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  engine::Vec3 d = to - from;
  float len = d.Magnitude();
  // Returning the target itself avoids overshoot and rounding drift, and the zero test keeps the
  // division below from dividing by zero.
  if (len <= maxStep || len == 0) return to;
  return from + d / len * maxStep;
}

// Without a manager the mode reads as None, so powers stay idle instead of the call failing.
Gameplay CurrentMode() {
  GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  return gm ? gm->State : Gameplay::None;
}

}  // namespace

// The tag is cached once; later tag changes are not seen by the figure test in GetCenter or the
// drop test.
void ObjectCore::Awake() { Tag = gameObject().tag(); }

// Each subscription has its counterpart in OnDisable with the same method and object. A handler
// added here needs its removal there, or the bus would go on calling an object that is switched
// off.
void ObjectCore::OnEnable() {
  GameEvent::OnChangePower += GameEvent::ChangePower::Of<&ObjectCore::InfluenceOfPower>(this);
  GameEvent::OnAOEDamage += GameEvent::AOEDamage::Of<&ObjectCore::OnAOEDamage>(this);
  GameEvent::OnTouchBeganPauseState += GameEvent::TouchBeganPauseState::Of<&ObjectCore::TouchBeganPauseState>(this);
  GameEvent::OnTouchMovePauseState +=
      GameEvent::TouchMovePauseState::Of<&ObjectCore::OnTouchMovePauseStateMethod>(this);
  GameEvent::OnTouchEndPauseState += GameEvent::TouchEndPauseState::Of<&ObjectCore::OnTouchEndPauseState>(this);
}

void ObjectCore::OnDisable() {
  GameEvent::OnChangePower -= GameEvent::ChangePower::Of<&ObjectCore::InfluenceOfPower>(this);
  GameEvent::OnAOEDamage -= GameEvent::AOEDamage::Of<&ObjectCore::OnAOEDamage>(this);
  GameEvent::OnTouchBeganPauseState -= GameEvent::TouchBeganPauseState::Of<&ObjectCore::TouchBeganPauseState>(this);
  GameEvent::OnTouchMovePauseState -=
      GameEvent::TouchMovePauseState::Of<&ObjectCore::OnTouchMovePauseStateMethod>(this);
  GameEvent::OnTouchEndPauseState -= GameEvent::TouchEndPauseState::Of<&ObjectCore::OnTouchEndPauseState>(this);
}

void ObjectCore::Initialized(PoolName id, bool /*isReverse*/) {
  UtilityState = game::UtilityState::Normal;
  Id = id;
}

void ObjectCore::InfluenceOfPower(const game::PowerData& power) { PowerData = power; }

void ObjectCore::DisablePower() { PowerData = PowerOff; }

// Goes through the virtual DisablePower, so a subclass's own clean-up runs too. An override that
// skips this leaves the record stored, and lightning would strike again on the next tick.
void ObjectCore::LightingPower() { DisablePower(); }

void ObjectCore::FixedUpdate() {
  // A power received in another mode stays in PowerData and starts acting once the mode is Power.
  if (PowerData.PowerType == PowerType::None || CurrentMode() != Gameplay::Power) return;
  switch (PowerData.PowerType) {
    case PowerType::Wind:
      WindPower();
      break;
    case PowerType::Gravity:
      GravityPower();
      break;
    case PowerType::Lighting:
      LightingPower();
      break;
    case PowerType::Fire:
      FirePower();
      break;
    case PowerType::Ice:
      IcePower();
      break;
    case PowerType::Water:
      WaterPower();
      break;
    case PowerType::None:
      break;
  }
}

void ObjectCore::RemoveObject() {
  // The pool is told the kind in Id, so Id must still hold what Initialized set.
  if (auto& push = ObjectLinks::Get().PushPool) {
    push(&gameObject(), Id);
    return;
  }
  engine::Log::Warning("ObjectCore: no pool takes '" + gameObject().name() + "' back; it is only switched off");
  gameObject().SetActive(false);
}

engine::Transform* ObjectCore::FindCenter() {
  // The cached body is reused only while it is still below this transform; if it was destroyed or
  // moved elsewhere, the search runs again. A failed search is repeated on each call, but the
  // warning comes once per object.
  if (engine::GameObject* c = center_.Get())
    if (c->transform().IsChildOf(&transform())) return &c->transform();
  engine::Transform* found = FindDescendant(transform(), kCenterName);
  center_ = found ? &found->gameObject() : nullptr;
  if (!found && !warnedNoCenter_) {
    warnedNoCenter_ = true;
    engine::Log::Warning("ObjectCore: the figure '" + gameObject().name() +
                         "' has no descendant named \"body-1\"; its own position stands in");
  }
  return found;
}

engine::Vec3 ObjectCore::GetPosition() { return GetCenter().position(); }

engine::Transform& ObjectCore::GetCenter() {
  if (Tag == kPeople)
    if (engine::Transform* c = FindCenter()) return *c;
  return transform();
}

void ObjectCore::OnAOEDamage(engine::Vec3 center, float size, float damage, ParticleType type) {
  const engine::Vec2 pos = GetPosition();
  const engine::Vec2 toCenter = engine::Vec2(center) - pos;
  const float d = toCenter.Magnitude();
  // Written as a negated test so that a NaN distance is rejected too. The lower bound keeps the
  // divisions by d away from zero, which also means a blast centred on the object does nothing.
  if (!(d < size && d > kMinBlastDistance)) return;
  // Full damage reaches out to three quarters of the size, then falls towards 75% at the edge.
  // With size 4 and damage 40, distance 2 gives 60, cut to 40, and distance 3.75 gives 32. The
  // inner max keeps the upper bound from dropping below the lower one when damage is negative.
  const float share = std::clamp(size / d * damage * kBlastDamageRate, 0.0f, std::max(damage, 0.0f));
  // Dividing by d cancels the distance, so the length depends on size alone: size 4 gives 5, and
  // sizes from 10 up give 12.5.
  const engine::Vec2 direction = toCenter * (std::clamp(size, 0.0f, kBlastSizeCap) / d) * kBlastPush;
  if (type != ParticleType::None) CaculateEffectAOE(type, share);
  CaculateDamageAOE(direction, share);
}

void ObjectCore::SetupBeganPauseState() {
  IsMoveOnPause = true;
  BeganPosition = GetPosition();
}

// Every enabled object hears this touch. One whose own transform was touched starts its drag here;
// for a part tagged "People", the figure above it is started instead, unless it is broken.
void ObjectCore::TouchBeganPauseState(engine::Transform* trans) {
  if (!trans) return;
  if (trans == &transform()) {
    SetupBeganPauseState();
    BeganOffset = {};
    return;
  }
  if (!trans->gameObject().CompareTag(kPeople)) return;
  ObjectCore* figure = trans->gameObject().GetComponentInParent<ObjectCore>();
  if (!figure || figure->UtilityState == game::UtilityState::Broken) return;
  figure->SetupBeganPauseState();
  // The offset leads from the figure's centre to this object's root, because the drag moves the
  // root while the finger holds the centre. With the root at (2, 1) and "body-1" at (2, 3) it is
  // (0, -2), so a finger at (5, 5) sends the root to (5, 3).
  BeganOffset = transform().position() - figure->GetPosition();
}

void ObjectCore::OnTouchMovePauseStateMethod(engine::Vec2 screenPosition) {
  if (!IsMoveOnPause) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 world = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  engine::Vec2 point{world.x, world.y};
  // The clamp comes before the offset is added, so it is the held centre that is kept in the play
  // area, not the root.
  if (auto& clamp = ObjectLinks::Get().ConvertPosition) point = clamp(point, 0, 0);
  const engine::Vec3 target = engine::Vec3(point) + BeganOffset;
  // Unscaled time keeps the drag moving while game time stands still. The step is capped: a frame
  // of 0.02 s allows at most 1.2 units, so the object trails a fast finger.
  transform().SetPosition(
      MoveTowards(transform().position(), target, kPauseDragSpeed * engine::Time::unscaledDeltaTime()));
}

void ObjectCore::OnTouchEndPauseState(engine::Vec2 screenPosition) {
  if (!IsMoveOnPause) return;
  IsMoveOnPause = false;
  for (const engine::RaycastHit2D& hit :
       GameManager::RaycastAllChecking({screenPosition.x, screenPosition.y, 0}, kAllButLayer29)) {
    engine::Transform* t = hit.transform;
    if (!t) continue;
    // A hit counts as the object's own only if it has the same tag and this transform is the root
    // of its hierarchy. The first foreign hit sends the object back to where it was picked up;
    // with none it stays where it was dropped.
    const bool own = t->gameObject().tag() == Tag && t->root() == &transform();
    if (!own) {
      MoveTowardsTarget({BeganPosition.x, BeganPosition.y, 0});
      return;
    }
  }
}

void ObjectCore::MoveTowardsTarget(engine::Vec3 target) {
  // Stopping the earlier slide keeps two routines from writing the position in turn.
  if (moveRoutine.running()) StopRoutine(moveRoutine);
  moveRoutine = StartRoutine(MoveRoutine(target));
}

engine::Routine ObjectCore::MoveRoutine(engine::Vec3 target) {
  // Both ends of the slide are centre positions; adding BeganOffset turns them into root
  // positions.
  const engine::Vec3 initial = GetPosition();
  float elapsed = 0;
  while (elapsed < kSlideBackSeconds) {
    const float t = std::clamp(elapsed / kSlideBackSeconds, 0.0f, 1.0f);
    transform().SetPosition(initial + (target - initial) * t + BeganOffset);
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // The loop ends before t reaches 1, so this last step puts the object exactly on the target
  // whatever the frame times were.
  transform().SetPosition(target + BeganOffset);
}

}  // namespace game
