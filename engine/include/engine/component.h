#pragma once
// Components and behaviours. A component belongs to one scene object for its whole life.
// Game behaviours derive from Behaviour and override the lifecycle hooks they need; the engine
// calls them in this order: Awake (the first time the object is active), OnEnable, Start
// (before the first frame tick), FixedUpdate / contact callbacks (each 0.02 s physics step),
// Update, LateUpdate (each frame), OnDisable, OnDestroy.
#include <string>
#include <type_traits>

#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class Context;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled, its object active in the tree, and not destroyed.
  bool isActiveAndEnabled() const;

  // The registered type name (for the data loader and messages).
  virtual const char* TypeName() const { return "Component"; }

  // --- timed routines owned by this component; they stop when its object is deactivated ---
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // --- lifecycle hooks (called by the engine only) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The object, or one above it, was moved under another parent; and the object's children
  // were added, taken away or reordered. Caches of the hierarchy listen for these.
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  // Contacts, delivered after the physics step (never inside the physics engine's callbacks).
  // The collision record is transient: copy what you keep.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Which per-frame hooks the engine calls. Engine components that need no ticks clear them
  // in their constructor (the choice is read when the component first wakes), so a scene of
  // sprites and bodies costs nothing per frame.
  enum Tick : unsigned { kTickUpdate = 1, kTickFixedUpdate = 2, kTickLateUpdate = 4, kTickAll = 7 };
  unsigned ticks() const { return ticks_; }

  // Which of the every-step contact hooks (the stays) the component's type overrides. The
  // physics world records no stay for a pair in which nobody listens: a standing crowd's feet
  // would otherwise build a contact record every step. Components made by the engine
  // (AddComponent<T>, the data loader, template copies) learn it and their frame hooks from
  // their type (NoteOverrides); one made some other way is taken to listen to everything.
  enum StayHook : unsigned { kHearsCollisionStay = 1, kHearsTriggerStay = 2 };
  unsigned stayHooks() const { return stayHooks_; }
  template <class T>
  static constexpr unsigned StayHooksOf();
  // The frame hooks T overrides: a type without them stays off the tick lists whatever its
  // constructor asked for.
  template <class T>
  static constexpr unsigned TicksOf();
  template <class T>
  void NoteOverrides() {
    stayHooks_ = StayHooksOf<T>();
    ticks_ &= TicksOf<T>();
  }

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  Component() = default;
  void SetTicks(unsigned mask) { ticks_ = mask; }

 private:
  friend class GameObject;
  friend class Context;
  friend class RoutineScheduler;
  GameObject* owner_ = nullptr;
  // Set once a routine of its own was started: stopping a component's routines (each time its
  // object is switched off, as a pool does) need not look through the scheduler's list otherwise.
  bool ownedRoutines_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startPending_ = false;
  bool destroyed_ = false;
  bool live_ = false;  // OnEnable delivered and no OnDisable since
  unsigned ticks_ = kTickAll;
  unsigned stayHooks_ = kHearsCollisionStay | kHearsTriggerStay;
  int tickIndex_ = -1;  // slot in the context's tick list, -1 when not listed
};

// A type that does not override a hook names the base's member: its pointer's class is
// Component. An override the engine cannot name (protected) counts as one.
template <class T>
constexpr unsigned Component::StayHooksOf() {
  unsigned m = 0;
  if constexpr (!requires {
                  requires std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(const Collision2D&)>;
                })
    m |= kHearsCollisionStay;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D*)>; })
    m |= kHearsTriggerStay;
  return m;
}

template <class T>
constexpr unsigned Component::TicksOf() {
  using Hook = void (Component::*)();
  unsigned m = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) m |= kTickUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; }) m |= kTickFixedUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; }) m |= kTickLateUpdate;
  return m;
}

// Game behaviours derive from this; it only marks intent (all hooks live on Component).
class Behaviour : public Component {};

}  // namespace engine
