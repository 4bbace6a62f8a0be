#include "weapons/AquilaWeapon.h"

#include <cmath>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"
#include "util/SmartRotation.h"

namespace game {

void AquilaWeapon::Reflect(engine::Fields<AquilaWeapon>& f) {
  ReflectBase(f);
  f("smartRotation", &AquilaWeapon::smartRotation);
  f("speed", &AquilaWeapon::speed);
  f("cl", &AquilaWeapon::cl);
}
namespace {

constexpr float kRad2Deg = 57.29577951308232f;
constexpr float kAimlessReach = 11;
constexpr float kShrinkSeconds = 1;

}  // namespace

void AquilaWeapon::Initialized(PoolName id, bool isReverse) {
  MeleeCore::Initialized(id, isReverse);
  engine::GameObject* figure = SpawnSystem::HasInstance() ? SpawnSystem::Instance()->GetCharacter() : nullptr;
  const engine::Vec2 from = transform().position();
  if (figure) {
    ObjectCore* core = figure->GetComponent<ObjectCore>();
    const engine::Vec2 target = core ? engine::Vec2(core->GetPosition()) : engine::Vec2(figure->transform().position());
    _direction = target - from;
  } else {
    const engine::Vec3 r = engine::Random::insideUnitSphere();
    _direction = engine::Vec2{r.x, r.y}.Normalized() * kAimlessReach;
  }
  if (engine::Collider2D* c = cl.Get()) {
    c->SetEnabled(true);
    PassOtherSpears(*c);
  }
  if (SmartRotation* spin = smartRotation.Get()) spin->IsActive = true;
  headingPending_ = true;
  if (engine::Rigidbody2D* b = body()) {
    b->SetVelocity({});
    b->SetAngularVelocity(0);
    b->SetSimulated(true);
  }
}

// The contact rule alone would keep two meeting spears flying, but the solver would still push
// them off their paths; their colliders ignore each other instead. Copies are never destroyed,
// so each pair is set once.
void AquilaWeapon::PassOtherSpears(engine::Collider2D& mine) {
  for (AquilaWeapon* other : engine::Context::Current().FindObjectsOfType<AquilaWeapon>(true)) {
    engine::Collider2D* theirs = other == this ? nullptr : other->cl.Get();
    if (theirs && !engine::Physics2D::GetIgnoreCollision(&mine, theirs))
      engine::Physics2D::IgnoreCollision(&mine, theirs);
  }
}

void AquilaWeapon::Update() {
  MeleeCore::Update();
  if (UtilityState != game::UtilityState::Normal) return;
  if (headingPending_) {
    // The head leads: the spin starts from the flight's heading. Set here, not when placed,
    // since the spawner turns a mirrored copy after initialising it.
    headingPending_ = false;
    if (SmartRotation* spin = smartRotation.Get(); spin && _direction.SqrMagnitude() > 0)
      spin->transform().SetRotation(std::atan2(_direction.y, _direction.x) * kRad2Deg);
  }
  // A contact push would otherwise add its own drift to the flight.
  if (engine::Rigidbody2D* b = body()) {
    b->SetVelocity({});
    b->SetAngularVelocity(0);
  }
  transform().Translate(engine::Vec3(_direction * (speed * engine::Time::deltaTime())));
}

void AquilaWeapon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // One flight, one landing: a second contact in the same step finds the spear already down.
  if (UtilityState != game::UtilityState::Normal) return;
  engine::Transform* other = collision.transform;
  if (other && other->gameObject().CompareTag("Melee-Dart")) return;
  Land();
  if (other && other->gameObject().CompareTag("People")) {
    transform().SetParent(other);
    return;
  }
  engine::tween::Kill(transform());
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::tween::Scale(transform(), 0.0f, kShrinkSeconds).OnComplete([self] {
    engine::GameObject* go = self.Get();
    if (go && PoolManager::HasInstance()) PoolManager::Instance()->PushPool(go);
  });
}

void AquilaWeapon::StickInto(engine::Transform& part) {
  Land();
  transform().SetParent(&part);
}

void AquilaWeapon::Land() {
  UtilityState = game::UtilityState::Broken;
  if (SmartRotation* spin = smartRotation.Get()) spin->IsActive = false;
  if (engine::Rigidbody2D* b = body()) b->SetSimulated(false);
  if (engine::Collider2D* c = cl.Get()) c->SetEnabled(false);
}

}  // namespace game
