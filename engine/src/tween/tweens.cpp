/*
 * Builds tweens over transforms, components and plain callbacks, and passes them to Start, which
 * sets duration, key, lifetime and clock before adding them to the current TweenSystem. A
 * transform's tweens are keyed by its address and live as long as its game object; a component's
 * are keyed by its Object address and live as long as the component. Kill and IsTweening rebuild
 * the same key, so they must be given the same target the tween was started on. With no system
 * current, Start logs an error and returns an empty handle, while Kill gives 0 and IsTweening
 * false.
 */
#include "engine/tween/tweens.h"

#include <cmath>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/tween/tween_system.h"

namespace engine::tween {
namespace {

// Takes the address after conversion to Object, so the key is the same whichever derived type the
// caller holds.
const void* KeyOf(const Object& o) { return static_cast<const void*>(&o); }
const void* KeyOf(const Transform& t) { return static_cast<const void*>(&t); }

// The accessors hold a bare Transform pointer, so the game object is passed as the life that
// bounds the tween. It is passed again as the owner, from which Start picks the clock.
template <class T>
TweenHandle OnTransform(Transform& t, std::function<T()> get, std::function<void(T)> set, T goal, float duration) {
  return Start(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), goal), duration, KeyOf(t),
               &t.gameObject(), &t.gameObject());
}

TweenHandle Rotation(Transform& t, float degrees, float duration, RotateMode mode, bool local) {
  Transform* p = &t;
  std::function<float()> get;
  std::function<void(float)> set;
  if (local) {
    get = [p] { return p->localRotation(); };
    set = [p](float v) { p->SetLocalRotation(v); };
  } else {
    get = [p] { return p->rotation(); };
    set = [p](float v) { p->SetRotation(v); };
  }
  auto tw = std::make_shared<ValueTween<float>>(std::move(get), std::move(set), degrees);
  // Set before Start, which takes the tween as a plain Tween.
  tw->SetAngleMode(mode);
  return Start(std::move(tw), duration, KeyOf(t), &t.gameObject(), &t.gameObject());
}

// The world and local positions, as get and set pairs the move tweens share.
struct PositionAccess {
  Vec3 (Transform::*get)() const;
  void (Transform::*set)(Vec3);
};
constexpr PositionAccess kWorld{&Transform::position, &Transform::SetPosition};
constexpr PositionAccess kLocal{&Transform::localPosition, &Transform::SetLocalPosition};

TweenHandle Position(Transform& t, PositionAccess access, Vec3 to, float duration) {
  Transform* p = &t;
  return OnTransform<Vec3>(
      t, [p, access] { return (p->*access.get)(); }, [p, access](Vec3 v) { (p->*access.set)(v); }, to, duration);
}
// One coordinate moves; the others keep whatever they hold when each frame's value is set.
TweenHandle PositionAxis(Transform& t, PositionAccess access, float Vec3::*axis, float to, float duration) {
  Transform* p = &t;
  return OnTransform<float>(
      t, [p, access, axis] { return (p->*access.get)().*axis; },
      [p, access, axis](float v) {
        // The whole position is read again on each set, so MoveX and MoveY can run together on one
        // transform. With the position at (3, 5, 0) and v = 4 on x, (4, 5, 0) is written and y
        // keeps what the other tween gave it.
        Vec3 q = (p->*access.get)();
        q.*axis = v;
        (p->*access.set)(q);
      },
      to, duration);
}

}  // namespace

// The one way into the system for the tweens built here. The tween must not be null; key, life and
// owner may be.
TweenHandle Start(std::shared_ptr<Tween> t, float duration, const void* key, const Object* life,
                  const GameObject* owner) {
  TweenSystem* sys = TweenSystem::Current();
  if (!sys) {
    Log::Error("A tween was started with no tween system in the context (TweenSystem::Install)");
    return {};
  }
  // NaN, infinite, zero and negative durations all become 0, so -2 gives 0 while 0.5 is kept.
  t->duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
  t->key = key;
  if (life) {
    // Ref<Object> is built from a non-const pointer, hence the cast. hasLife records that a target
    // was given at all; the free Float passes none and leaves both fields alone.
    t->life = Ref<Object>(const_cast<Object*>(life));
    t->hasLife = true;
  }
  // Chosen once, at the start; Update reads the flag each frame to pick scaled or unscaled delta
  // time.
  t->unscaled = sys->DefaultsToUnscaled(owner);
  return sys->Add(std::move(t));
}

TweenHandle Move(Transform& t, Vec3 to, float duration) { return Position(t, kWorld, to, duration); }
TweenHandle MoveX(Transform& t, float x, float duration) { return PositionAxis(t, kWorld, &Vec3::x, x, duration); }
TweenHandle MoveY(Transform& t, float y, float duration) { return PositionAxis(t, kWorld, &Vec3::y, y, duration); }
TweenHandle LocalMove(Transform& t, Vec3 to, float duration) { return Position(t, kLocal, to, duration); }
TweenHandle LocalMoveX(Transform& t, float x, float duration) { return PositionAxis(t, kLocal, &Vec3::x, x, duration); }
TweenHandle LocalMoveY(Transform& t, float y, float duration) { return PositionAxis(t, kLocal, &Vec3::y, y, duration); }
TweenHandle Scale(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return OnTransform<Vec3>(
      t, [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to, duration);
}
// The z scale follows too: 2 becomes (2, 2, 2).
TweenHandle Scale(Transform& t, float uniform, float duration) {
  return Scale(t, Vec3{uniform, uniform, uniform}, duration);
}
TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  auto tw = std::make_shared<PunchTween>([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, punch,
                                         vibrato, elasticity);
  // Uses the transform's key like the moves and rotations, so Kill on the transform ends a punch
  // as well.
  return Start(std::move(tw), duration, KeyOf(t), &t.gameObject(), &t.gameObject());
}
TweenHandle Rotate(Transform& t, float degrees, float duration, RotateMode mode) {
  return Rotation(t, degrees, duration, mode, false);
}
TweenHandle LocalRotate(Transform& t, float degrees, float duration, RotateMode mode) {
  return Rotation(t, degrees, duration, mode, true);
}

// Reaches tweens keyed by the transform itself, not those started on a component of the same game
// object.
int Kill(const Transform& t, bool complete) {
  TweenSystem* sys = TweenSystem::Current();
  return sys ? sys->Kill(KeyOf(t), complete) : 0;
}
int Kill(const Object& target, bool complete) {
  TweenSystem* sys = TweenSystem::Current();
  return sys ? sys->Kill(KeyOf(target), complete) : 0;
}
bool IsTweening(const Transform& t) {
  TweenSystem* sys = TweenSystem::Current();
  return sys && sys->IsTweening(KeyOf(t));
}
bool IsTweening(const Object& target) {
  TweenSystem* sys = TweenSystem::Current();
  return sys && sys->IsTweening(KeyOf(target));
}

// With no getter the start value has to come from SetFrom. The key is null, which
// TweenSystem::Kill ignores, so this tween is ended through its handle or by KillAll.
TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue) {
  auto tw = std::make_shared<ValueTween<float>>(nullptr, std::move(onValue), to);
  tw->SetFrom(from);
  return Start(std::move(tw), duration, nullptr, nullptr, nullptr);
}
TweenHandle Float(const Component& target, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration) {
  // The component itself is the life here, so the tween is bound to it even if its game object
  // outlasts it.
  return Start(std::make_shared<ValueTween<float>>(std::move(get), std::move(set), to), duration,
               KeyOf(static_cast<const Object&>(target)), &target, &target.gameObject());
}
TweenHandle OrthoSize(const Component& camera, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration) {
  return Float(camera, std::move(get), std::move(set), to, duration);
}

}  // namespace engine::tween
