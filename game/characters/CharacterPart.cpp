/*
 * Carries one body part from a fresh start through wounds, fire, ice and lightning to the moment
 * it is switched off. Whatever takes hit points changes _hp first and then calls
 * CaculateHpAndSetState, which settles the state, lets the joint go, starts the removal and
 * reports to the figure. The shared fields state and powerType decide what later hits and elements
 * may still do. InitializedPart has to run first in a life: it fills the cached component
 * references and stops what the previous life left running.
 */
#include "characters/CharacterPart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "characters/CharacterBalance.h"
#include "characters/EffectHandle.h"
#include "characters/Pixel2DCaculate.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "objects/Utility.h"
#include "spawn/PoolByID.h"
#include "spawn/PoolManager.h"
#include "util/WaitForSecondCache.h"

namespace game {
namespace {

constexpr float kWeakHp = 60;   // a balancing part sags below this
constexpr float kBreakHp = 30;  // the joint breaks below this
constexpr float kMaxHp = 999;
constexpr float kWeakBalanceRate = 0.5f;
constexpr float kForceCap = 70;  // impacts: the damage factor is |clamp(force, 0, 70) - 50| / 25
constexpr float kForceNeutral = 50;
constexpr float kForceSpan = 25;
constexpr int kDartWound = 10;  // wound size of direction-form damage
constexpr float kBloodScale = 0.12f;
constexpr float kTorchFireScale = 0.12f;
constexpr float kTorchIceScale = 0.2f;
constexpr float kHitEffectScale = 0.35f;
constexpr float kHitEffectSeconds = 1;
constexpr float kIceBreakSeconds = 0.5f;
constexpr float kStillSeconds = 0.1f;      // kinematic after a new life; also the joint's pause
constexpr float kSwitchOffSeconds = 0.1f;  // after the shrink or the shatter
constexpr float kTwitch = 10;              // burning and frozen parts twitch by this impulse
constexpr float kFlashSeconds = 0.1f;
constexpr float kFlashHold = 0.25f;
constexpr float kFlashAlpha = 0.6f;
constexpr float kCycleSeconds = 2;

// Reads six hexadecimal digits as red, green and blue, red in the highest byte: "66331A" gives
// 102, 51 and 26, so 0.4, 0.2 and about 0.1. Text that does not start with a hexadecimal number
// parses as 0, which is black.
engine::Color HexColor(const std::string& hex, float alpha) {
  unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
  return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
          static_cast<float>(v & 0xFF) / 255.0f, alpha};
}

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Both tables are indexed by enumerator value, so their order has to match the declarations of
// CharacterPosition and CharacterState.
constexpr const char* kPositionNames[] = {"Head", "Body", "Arm", "Leg"};
constexpr const char* kStateNames[] = {"Strong", "Normal", "Dead", "Destroy"};

}  // namespace

const char* CharacterPositionName(CharacterPosition p) {
  auto i = static_cast<std::size_t>(p);
  return i < std::size(kPositionNames) ? kPositionNames[i] : "";
}

const char* CharacterStateName(CharacterState s) {
  auto i = static_cast<std::size_t>(s);
  return i < std::size(kStateNames) ? kStateNames[i] : "";
}

// The match is exact, case included, and out keeps its old value when nothing matches.
bool ParseCharacterPosition(const std::string& text, CharacterPosition& out) {
  for (std::size_t i = 0; i < std::size(kPositionNames); ++i)
    if (text == kPositionNames[i]) {
      out = static_cast<CharacterPosition>(i);
      return true;
    }
  return false;
}

bool ParseCharacterState(const std::string& text, CharacterState& out) {
  for (std::size_t i = 0; i < std::size(kStateNames); ++i)
    if (text == kStateNames[i]) {
      out = static_cast<CharacterState>(i);
      return true;
    }
  return false;
}

void CharacterPart::Reflect(engine::Fields<CharacterPart>& f) {
  f("joint", &CharacterPart::joint);
  f("support", &CharacterPart::support);
  f("position", &CharacterPart::position);
  f("hp", &CharacterPart::hp);
  f("connects", &CharacterPart::connects);
  f("colorBrown", &CharacterPart::colorBrown);
}

// With damage 10, force 0 gives 50 / 25 * 10 = 20, force 25 gives 10, force 50 gives 0 and force
// 70 or more gives 8. A NaN let through would end up in _hp, where the threshold comparisons are
// then false and the part could no longer die.
float CharacterPart::CollisionDamage(float damage, float collisionForce) {
  // A NaN force counts as no force, as a negative one does.
  const float force = std::isnan(collisionForce) ? 0.0f : std::clamp(collisionForce, 0.0f, kForceCap);
  return std::fabs(force - kForceNeutral) / kForceSpan * damage;
}

void CharacterPart::SetupCharacter(engine::Color color, PoolName effect) {
  injuredColor = color;
  collisionEffect = effect;
}

engine::Vec2 CharacterPart::GetPosition() const {
  const engine::Vec3 p = transform().position();
  return {p.x, p.y};
}

bool CharacterPart::FigureHeld() {
  game::Utility* u = GetUtility();
  return u && u->DragState != DragState::None;
}

// ---------------------------------------------------------------- life

void CharacterPart::FirstTimeSetUp() {
  initializeForTheFirstFime = true;
  sr = gameObject().GetComponent<engine::SpriteRenderer>();
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  pixel2d = gameObject().GetComponent<Pixel2DCaculate>();
  balance = gameObject().GetComponent<CharacterBalance>();
  joint2D = gameObject().GetComponent<engine::HingeJoint2D>();
  // The pose is recorded once, at the first initialisation, and later lives start from it;
  // recording it again would store wherever the ragdoll had fallen.
  postition = transform().localPosition();
  rotation = transform().localRotation();
}

void CharacterPart::InitializedPart() {
  // A destroyed part comes back; it must be on before it can run its routines.
  if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
  if (!initializeForTheFirstFime) FirstTimeSetUp();
  // Whatever the last life left running or attached (a shrink cut short by the pool, effects
  // that no clearing reached) goes first.
  StopAllRoutines();
  engine::tween::Kill(transform());
  ClearEffect();

  isCreatedBloodEffect = false;
  state = CharacterState::Strong;
  _hp = hp;
  powerType = PowerType::None;
  powerDps = 0;

  // Kinematic and without speed, the body cannot fall or carry over the last life's motion while
  // the pose is restored. The routines started from here wait before they touch anything, so the
  // pose set at the end of this method is in place before the joint lets go.
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    StartRoutine(BecomeDynamicAfter(kStillSeconds));
  }
  if (support == CharacterSupport::Balance)
    if (CharacterBalance* b = balance.Get()) {
      b->isBalance = true;
      b->forceRate = 1;
    }
  if (joint == CharacterJoint::Connect && joint2D) StartRoutine(ReattachJoint());
  if (Pixel2DCaculate* p = pixel2d.Get()) p->InitializedPixel();
  transform().SetLocalPosition(postition);
  transform().SetLocalRotation(rotation);
  // Undoes the shrink in DestroyObject, which ends at scale 0.
  transform().SetLocalScale({1, 1, 1});
}

engine::Routine CharacterPart::BecomeDynamicAfter(float seconds) {
  co_await WaitForSecondCache::GetWFSCache(seconds);
  if (engine::Rigidbody2D* body = rb.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

// The joint lets go for a moment and takes hold again at the restored pose, so its angle
// limits count from there.
engine::Routine CharacterPart::ReattachJoint() {
  co_await engine::NextFrame{};
  if (engine::HingeJoint2D* j = joint2D.Get()) j->SetEnabled(false);
  co_await WaitForSecondCache::GetWFSCache(kStillSeconds);
  // A part that died meanwhile stays off its neighbour.
  if (state == CharacterState::Dead || state == CharacterState::Destroy) co_return;
  if (engine::HingeJoint2D* j = joint2D.Get()) j->SetEnabled(true);
}

void CharacterPart::OnDisable() {
  // A shrink that outlives the part would finish on a copy that is back in the pool.
  engine::tween::Kill(transform());
}

// ---------------------------------------------------------------- hit points

void CharacterPart::CaculateHpAndSetState(float forceMagnitude) {
  // Call with _hp already changed and state not yet Destroy: DisableJoint would set a destroyed
  // part back to Dead, and DestroyObject would then start its removal again. A balancing part at
  // 130 that loses 80 sags at 50; losing 25 more brings it to 25, where it also turns Dead;
  // another 25 make it Destroy. Exactly 60 or 30 does not trigger the step.
  const bool balancing = support == CharacterSupport::Balance;
  bool thresholds = true;
  if (_hp < 0) {
    _hp = 0;
    if (balancing)
      if (CharacterBalance* b = balance.Get()) b->forceRate = kWeakBalanceRate;
  } else if (_hp > kMaxHp) {
    _hp = kMaxHp;
    thresholds = false;
  } else if (_hp < kWeakHp && balancing) {
    if (CharacterBalance* b = balance.Get()) b->forceRate = kWeakBalanceRate;
  }
  if (thresholds) {
    // At 0 both tests run in this order: Dead first, then Destroy on top. If DestroyObject refuses
    // because the figure is held, Dead is what remains.
    if (_hp < kBreakHp) DisableJoint();
    if (_hp <= 0) DestroyObject(forceMagnitude);
  }
  // Sent last so that it carries the final state, and sent even when the state has not changed.
  Report({CharacterPositionName(position), CharacterStateName(state)});
}

void CharacterPart::DisableJoint() {
  state = CharacterState::Dead;
  if (joint == CharacterJoint::Connect)
    if (engine::HingeJoint2D* j = joint2D.Get()) j->SetEnabled(false);
  if (support == CharacterSupport::Balance)
    if (CharacterBalance* b = balance.Get()) b->isBalance = false;
  if (powerType == PowerType::Ice)
    if (engine::Rigidbody2D* body = rb.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void CharacterPart::DestroyObject(float forceMagnitude) {
  if (FigureHeld() || state == CharacterState::Destroy) return;
  // Set before the removal starts, so hits and powers that arrive during the shrink or shatter are
  // ignored.
  state = CharacterState::Destroy;
  if (powerType == PowerType::Ice) {
    if (PoolManager* pool = PoolManager::Instance()) {
      if (engine::GameObject* fx = pool->PopPool(PoolName::IceBroker, transform().position(), 0)) {
        fx->transform().SetLocalScale({1, 1, 0});
        fx->SetActive(true);
        pool->PushToPushAfter(fx, PoolName::IceBroker, kIceBreakSeconds);
      }
    }
    // powerType stays Ice here, so a damage call that led to this point still skips the wound and
    // the blood.
    ClearEffect();
    StartRoutine(SwitchOffAfter(kSwitchOffSeconds));
    return;
  }
  engine::tween::Kill(transform());
  // A harder blow shrinks the part more slowly: a magnitude of 6 takes 2 s, and anything up to 3
  // takes the minimum of 1 s.
  const float seconds = std::max(forceMagnitude / 3, 1.0f);
  // The tween may finish after the part is gone, so the callback holds a Ref and looks the part up
  // again; one that was switched off meanwhile could not run the closing routine.
  engine::Ref<CharacterPart> self(this);
  engine::tween::Scale(transform(), engine::Vec3{0, 0, 0}, seconds).OnComplete([self] {
    CharacterPart* p = self.Get();
    if (!p || !p->isActiveAndEnabled()) return;
    p->ClearEffect();
    p->StartRoutine(p->SwitchOffAfter(kSwitchOffSeconds));
  });
}

engine::Routine CharacterPart::SwitchOffAfter(float seconds) {
  co_await WaitForSecondCache::GetWFSCache(seconds);
  gameObject().SetActive(false);
}

// ---------------------------------------------------------------- damage

void CharacterPart::CaculateDamage(float damage, engine::Vec3 direction) {
  if (state == CharacterState::Destroy) return;
  _hp -= damage;
  CaculateHpAndSetState(direction.Magnitude());
  SpawnPoint(GetPosition());
  // Ice is tested after the loss of hit points: a frozen part is hurt but shows neither wound nor
  // blood.
  if (powerType == PowerType::Ice) return;
  if (Pixel2DCaculate* p = pixel2d.Get())
    if (engine::GameObject* pt = point.Get()) p->InputDamage(kDartWound, pt->transform().position(), injuredColor);
  SpawnBleedingEffect({});
}

void CharacterPart::CaculateDamage(float damage, engine::Vec3 collitionDirection, engine::Vec3 collitionPostion,
                                   float collisionForce) {
  if (state == CharacterState::Destroy) return;
  // Damage 20 at force 60 gives 10 / 25 * 20 = 8 hit points and a wound of size 4; at force 0 it
  // gives 40 and a wound of 20.
  const float effective = CollisionDamage(damage, collisionForce);
  _hp -= effective;
  CaculateHpAndSetState(collitionDirection.Magnitude());
  SpawnPoint({collitionPostion.x, collitionPostion.y});
  if (powerType == PowerType::Ice) return;
  engine::GameObject* pt = point.Get();
  if (!pt) return;
  const engine::Vec3 local = pt->transform().localPosition();
  const engine::Vec2 offset = caculateBloodPostion(0, {local.x, local.y});
  // Truncated, then halved with integer division; a huge damage stays a bounded scan.
  const int size = static_cast<int>(std::clamp(effective, 0.0f, 1.0e6f)) / 2;
  if (Pixel2DCaculate* p = pixel2d.Get()) p->InputDamage(size, pt->transform().position(), injuredColor);
  SpawnBleedingEffect(offset);
}

// Reuses one marker: the stored reference first, then a child of that name, and a new one when
// neither exists. ClearEffect spares it, so it can serve the next life too.
void CharacterPart::SpawnPoint(engine::Vec2 worldPosition) {
  engine::GameObject* pt = point.Get();
  if (!pt) {
    if (engine::Transform* existing = transform().Find("Point")) {
      pt = &existing->gameObject();
    } else {
      pt = engine::GameObject::Create("Point", &transform());
    }
    point = pt;
  }
  pt->transform().SetPosition({worldPosition.x, worldPosition.y, 0});
}

engine::Vec2 CharacterPart::caculateBloodPostion(int /*size*/, engine::Vec2 localPosition) const {
  // Shifts the spray a sixteenth of the sprite's size from the centre towards the hit: up or down
  // on limbs, left or right on head and body. An arm 1.6 high that is hit below its centre gives
  // (0, -0.1).
  if (isCreatedBloodEffect) return {};
  engine::SpriteRenderer* r = sr.Get();
  if (!r) return {};
  const engine::Vec3 size = r->bounds().size();
  if (position == CharacterPosition::Arm || position == CharacterPosition::Leg)
    return {0, (localPosition.y >= 0 ? 1.0f : -1.0f) * size.y / 16};
  return {(localPosition.x >= 0 ? 1.0f : -1.0f) * size.x / 16, 0};
}

void CharacterPart::SpawnBleedingEffect(engine::Vec2 localPosition) {
  if (isCreatedBloodEffect) return;
  // Set before the pool is asked, so a missing pool or an empty answer also uses up the one spray
  // of this life.
  isCreatedBloodEffect = true;
  PoolManager* pool = PoolManager::Instance();
  if (!pool) return;
  auto* spray =
      pool->PopPoolWithComponent<EffectHandle>(PoolName::BloodSprayShort, &transform(), transform().position(), 0);
  if (!spray) return;
  spray->SetColor(injuredColor);
  spray->SetObject(localPosition, kBloodScale);
  spray->CaculateDirection();
}

void CharacterPart::AddForce(engine::Vec3 direction, float forceScale, float maxForce) {
  engine::Rigidbody2D* body = rb ? rb.Get() : gameObject().GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  body->AddForce(engine::Vec2{direction.x, direction.y} * forceScale, engine::ForceMode2D::Impulse);
  // maxForce limits the resulting speed, not the push: with 10, a speed of 15 is scaled by 10 / 15
  // and keeps its direction. The same number bounds the spin on both sides, so it must not be
  // negative, or the clamp's limits cross.
  const engine::Vec2 v = body->velocity();
  const float speed = v.Magnitude();
  if (speed > maxForce && speed > 0) body->SetVelocity(v * (maxForce / speed));
  body->SetAngularVelocity(std::clamp(body->angularVelocity(), -maxForce, maxForce));
}

void CharacterPart::CaculateEffect(engine::Vec3 direction) {
  PoolManager* pool = PoolManager::Instance();
  if (!pool || collisionEffect == PoolName::None) return;
  const engine::Vec2 back{-direction.x, -direction.y};
  const float angle = back.Magnitude() > 0 ? std::atan2(back.y, back.x) * engine::kRad2Deg : 0.0f;
  engine::GameObject* fx = pool->PopPool(collisionEffect, transform().position(), angle);
  if (!fx) return;
  fx->transform().SetLocalScale({kHitEffectScale, kHitEffectScale, kHitEffectScale});
  // A blood spurt bleeds the figure's own colour; sparks and the like keep theirs.
  if (auto* handle = fx->GetComponent<EffectHandle>()) handle->SetColor(injuredColor);
  pool->PushToPushAfter(fx, collisionEffect, kHitEffectSeconds);
}

// ---------------------------------------------------------------- elements

void CharacterPart::AddParticle(ParticleType type, float dps) {
  if (type == ParticleType::Fire)
    AddPower(PowerType::Fire, dps);
  else if (type == ParticleType::Ice)
    AddPower(PowerType::Ice, dps);
}

// By the part's effect p and the incoming kind:
//   any      + Lighting  p becomes Lighting if it was None; scorch; lose dps
//   None     + Fire      burns: a torch and the burn cycles
//   Lighting + Fire      burns likewise
//   Ice      + Fire      shatters (hit points 0)
//   None     + Ice       freezes: a frost torch, the tint and the freeze cycles
//   None     + other     p becomes that kind, nothing else
//   otherwise            nothing (no second burn, no freezing a burning part)
void CharacterPart::AddPower(PowerType type, float dps) {
  if (state == CharacterState::Destroy) return;
  if (type == PowerType::Lighting) {
    if (powerType == PowerType::None) powerType = PowerType::Lighting;
    if (Pixel2DCaculate* p = pixel2d.Get()) p->InputFireEffect();
    _hp -= dps;
    CaculateHpAndSetState(1);
    return;
  }
  if (type == PowerType::Fire) {
    if (powerType == PowerType::None || powerType == PowerType::Lighting) {
      // Marked before the cycles start: a neighbour that has caught fire checks this mark and does
      // not pass the fire back.
      powerType = PowerType::Fire;
      StartTorch(PoolName::TorchFireRed, kTorchFireScale);
      FireEffectCorotine = DpsActive(PowerType::Fire, dps);
    } else if (powerType == PowerType::Ice) {
      // powerType is still Ice at this point, which is what makes DestroyObject choose the shatter
      // over the shrink.
      _hp = 0;
      CaculateHpAndSetState(1);
    }
    return;
  }
  if (powerType != PowerType::None) return;
  if (type == PowerType::Ice) {
    powerType = PowerType::Ice;
    StartTorch(PoolName::TorchIceBlue, kTorchIceScale);
    if (Pixel2DCaculate* p = pixel2d.Get()) p->InputIceEffect();
    IceEffectCorotine = DpsActive(PowerType::Ice, dps);
    return;
  }
  powerType = type;
}

void CharacterPart::StartTorch(PoolName kind, float scale) {
  PoolManager* pool = PoolManager::Instance();
  if (!pool) return;
  // Parented to the part, so the torch follows it until ClearEffect hands it back.
  engine::GameObject* torch = pool->PopPool(kind, &transform(), transform().position(), 0);
  if (!torch) return;
  torch->transform().SetLocalPosition({0, 0, 0});
  torch->transform().SetLocalScale({scale, scale, 0});
  torch->SetActive(true);
}

engine::RoutineHandle CharacterPart::DpsActive(PowerType type, float dps) {
  if (!isActiveAndEnabled()) return {};
  powerDps = dps;
  return StartRoutine(DpsCycle(type, dps));
}

// One cycle a 2 s: lose dps, twitch, (fire) scorch again, then pass the element on to the
// neighbours that do not have it yet. Ends once the part is destroyed.
engine::Routine CharacterPart::DpsCycle(PowerType type, float dps) {
  while (state != CharacterState::Destroy) {
    // The first loss comes before the first wait. With 130 hit points and dps 20 the part falls to
    // 110, 90, 70, 50, 30 and 10, where the joint breaks, and the seventh cycle destroys it about
    // 12 s after the first.
    _hp -= dps;
    CaculateHpAndSetState(1);
    // state is tested again because the call above may just have changed it. Dead parts keep
    // losing hit points but no longer twitch.
    if (state != CharacterState::Dead && state != CharacterState::Destroy)
      AddForce(engine::Random::insideUnitSphere() * kTwitch, 1, kTwitch);
    if (state != CharacterState::Destroy && type == PowerType::Fire)
      if (Pixel2DCaculate* p = pixel2d.Get()) p->InputFireEffect();
    co_await WaitForSecondCache::WAIT_TIME_TWO;
    // AddPower decides what the neighbour makes of it: fire shatters a frozen neighbour, while ice
    // leaves a burning one as it is.
    for (const auto& ref : connects)
      if (CharacterPart* next = ref.Get(); next && next->powerType != type) next->AddPower(type, dps);
  }
}

void CharacterPart::LightingEffect() {
  if (!skeleton)
    if (engine::Transform* s = transform().Find("skeleton")) skeleton = &s->gameObject();
  engine::SpriteRenderer* r = sr ? sr.Get() : gameObject().GetComponent<engine::SpriteRenderer>();
  if (r) engine::tween::Color(*r, HexColor(colorBrown, kFlashAlpha), kFlashSeconds);
  if (engine::GameObject* s = skeleton.Get()) s->SetActive(true);
  if (!r) return;
  engine::tween::Color(*r, engine::Color::White(), kFlashSeconds).SetDelay(kFlashHold).OnComplete([bones = skeleton] {
    if (engine::GameObject* s = bones.Get()) s->SetActive(false);
  });
}

void CharacterPart::ClearEffect() {
  if (FireEffectCorotine.running()) StopRoutine(FireEffectCorotine);
  if (IceEffectCorotine.running()) StopRoutine(IceEffectCorotine);
  engine::Transform& t = transform();
  // Runs from the last child down because handing one back can take it out of the list; the check
  // below covers a push that removed more than one.
  for (int i = t.childCount() - 1; i >= 0; --i) {
    if (i >= t.childCount()) continue;
    engine::GameObject& child = t.GetChild(i)->gameObject();
    const std::string name = Lower(child.name());
    // Children with these names stay on the part. Others hanging on it are treated as pooled
    // objects, so a new permanent child has to be added here. Names are compared in lower case,
    // which is how the marker "Point" matches.
    if (name == "point" || name == "skeleton" || name == "raycast" || name == "tool") continue;
    if (name == "arrow") {
      if (PoolByID* byId = PoolByID::Instance()) byId->PushToPool(&child);
      continue;
    }
    if (PoolManager* pool = PoolManager::Instance()) pool->PushPool(&child);
  }
}

}  // namespace game
