/*
 * Turns the second finger's touches into a facing, an aim and timed shots. Update calls WeaponFlip
 * when the finger lands and OnSecondFinger while it stays, which passes the world point on to
 * GunShot. Aim stores the angle in rotation, which FixedUpdate gives to the body, and measures the
 * gathered time against the interval Start derived. TakeProjectile then supplies the copy to
 * launch.
 */
#include "weapons/FirearmCore.h"

#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "spawn/PoolByID.h"
#include "spawn/SpawnSystem.h"
#include "weapons/BulletCore.h"
#include "weapons/FireAnimation.h"

namespace game {
namespace {
constexpr float kDueAtOnce = 10;
constexpr float kRad2Deg = 57.29578f;

void SetLocalY(const engine::Ref<engine::GameObject>& ref, float y) {
  if (engine::GameObject* go = ref.Get()) {
    engine::Vec3 p = go->transform().localPosition();
    p.y = y;
    go->transform().SetLocalPosition(p);
  }
}
}  // namespace

void FirearmCore::Awake() {
  WeaponCore::Awake();
  if (cols.empty())
    for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) cols.emplace_back(c);
}

void FirearmCore::Start() {
  WeaponCore::Start();
  // Written as a negation so that NaN is caught as well. Zero would make the interval below
  // infinite, and infinity would make it zero, a shot on every frame.
  if (!(bulletPerSecond > 0) || !std::isfinite(bulletPerSecond)) {
    engine::Log::Warning("Firearm '" + gameObject().name() + "': bulletPerSecond must be a positive number, not " +
                         std::to_string(bulletPerSecond) + "; it fires once a second");
    bulletPerSecond = 1;
  }
  rateOfFire = 1 / bulletPerSecond;
}

void FirearmCore::Initialized(PoolName id, bool isReverse) {
  WeaponCore::Initialized(id, isReverse);
  if (isReverse) SetMirror(true, SpawnPose());
}

void FirearmCore::SetMirror(bool flip, Pose pose) {
  isFlip = flip;
  if (engine::GameObject* sprite = spriteObject.Get()) {
    // A half turn about x: a mirror about y and a half turn about z.
    sprite->transform().SetLocalMirrored(flip);
    sprite->transform().SetLocalRotation(flip ? 180.0f : 0.0f);
  }
  SetLocalY(spawnButtlet, pose.muzzleY);
  SetLocalY(point, pose.pointY);
  // With a single collider nothing is swapped, since switching it off would leave that pose
  // without one.
  if (cols.size() >= 2) {
    if (engine::Collider2D* c = cols[0].Get()) c->SetEnabled(!flip);
    if (engine::Collider2D* c = cols[1].Get()) c->SetEnabled(flip);
  }
}

void FirearmCore::WeaponFlip() {
  if (DragState != game::DragState::Selection) return;
  SpawnSystem* spawner = SpawnSystem::Instance();
  if (!spawner) return;
  const engine::Vec3 p = transform().position();
  // Only the side matters, and only a change of side mirrors the weapon; a dx of exactly 0 keeps
  // the present facing.
  const float dx = spawner->GetDirectionToTheNearestCharacter({p.x, p.y}).x;
  if (dx < 0 && !isFlip)
    SetMirror(true, AimPose(true));
  else if (dx > 0 && isFlip)
    SetMirror(false, AimPose(false));
}

void FirearmCore::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->State != Gameplay::Ingame || DragState != game::DragState::Selection) return;
  if (engine::Input::touchCount() <= 1) return;
  const engine::Touch second = engine::Input::GetTouch(1);
  if (second.phase == engine::TouchPhase::Began) {
    WeaponFlip();
    // More than the interval of a weapon that fires oftener than once in ten seconds, so the next
    // call of Aim finds the shot due.
    delayOfFire = kDueAtOnce;
  }
  if (second.phase == engine::TouchPhase::Moved || second.phase == engine::TouchPhase::Stationary)
    OnSecondFinger(second.position);
}

void FirearmCore::FixedUpdate() {
  if (DragState == game::DragState::Selection && engine::Input::touchCount() >= 2)
    if (engine::Rigidbody2D* b = body()) b->MoveRotation(rotation);
  WeaponCore::FixedUpdate();
}

void FirearmCore::OnSecondFinger(engine::Vec2 screen) {
  engine::Vec3 world;
  if (!ScreenToWorld(screen, world)) return;
  const engine::Vec3 p = transform().position();
  GunShot(world, {world.x - p.x, world.y - p.y});
}

// Meant for one call a frame: each call adds the whole frame time, so a second one in the same
// frame would shorten the interval.
bool FirearmCore::Aim(engine::Vec3 worldPoint, engine::Vec2& direction, float& angle) {
  const engine::Vec3 p = transform().position();
  direction = {worldPoint.x - p.x, worldPoint.y - p.y};
  // A point 3 right and 3 up of the weapon gives 45 degrees; one straight to the left gives 180.
  angle = std::atan2(direction.y, direction.x) * kRad2Deg;
  rotation = angle;
  delayOfFire += engine::Time::deltaTime();
  if (!(delayOfFire > rateOfFire)) return false;
  // Time beyond the interval is dropped, not carried over: at 4 shots a second and frames of 0.1
  // s, the sum passes 0.25 on the third frame, so shots leave 0.3 s apart.
  delayOfFire = 0;
  return true;
}

engine::Vec3 FirearmCore::MuzzlePosition() const {
  const engine::GameObject* muzzle = bulletSpawn.Get();
  return muzzle ? muzzle->transform().position() : transform().position();
}

engine::GameObject* FirearmCore::TakeProjectile(float rotationDegrees) {
  PoolByID* pool = PoolByID::Instance();
  const engine::GameObject* templ = bulletTemplate.Get();
  if (!pool || !templ) return nullptr;
  engine::GameObject* go = pool->GetFromPool(templ, MuzzlePosition(), rotationDegrees);
  // Done before the projectile is launched, because it starts at the muzzle, where the weapon's
  // own colliders could be the first thing its cast meets.
  if (go)
    if (auto* projectile = go->GetComponent<BulletCore>()) projectile->IgnoreShooter(cols);
  return go;
}

void FirearmCore::ResetParticles() {
  if (FireAnimation* a = fireAnimation.Get()) a->Play();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(shot);
}

bool FirearmCore::ScreenToWorld(engine::Vec2 screen, engine::Vec3& world) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  world.z = 0;
  return true;
}

}  // namespace game
