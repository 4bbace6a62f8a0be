#pragma once
// The game's event bus: thirteen broadcast events through which the input layer, the pools,
// the catalogue and the explosives reach whatever behaviours are enabled at the moment.
// Behaviours join in OnEnable and leave in OnDisable (derived behaviours after their base), so
// only live, active objects hear an event. Handlers run in subscription order.
//
// Touch positions are screen pixels (origin at the bottom left) of the first touch or of the
// pointer; positions in OnAOEDamage are world positions.
#include "core/Enums.h"
#include "core/Event.h"
#include "core/PoolName.h"
#include "core/PowerData.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Transform;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class GameEvent {
 public:
  GameEvent() = delete;

  // --- callback types ---
  using ChangeLanguage = Delegate<void()>;
  // The hit's collider is always present.
  using TouchBegan = Delegate<void(const engine::RaycastHit2D& hit)>;
  using TouchPBegan = Delegate<void(engine::Vec2 touchPosition)>;
  using TouchDrag = Delegate<void(engine::Vec2 touchPosition)>;
  // The zero vector when the touch vanished without an end phase.
  using TouchEnded = Delegate<void(engine::Vec2 touchPosition)>;
  using ChangePower = Delegate<void(const PowerData& power)>;
  using AOEDamage = Delegate<void(engine::Vec3 center, float size, float damage, ParticleType type)>;
  using CreateObject = Delegate<void(engine::GameObject* go)>;
  using RemoveObject = Delegate<void(engine::GameObject* obj)>;
  using ItemSelected = Delegate<void(PoolName poolName)>;
  using TouchBeganPauseState = Delegate<void(engine::Transform* transform)>;
  using TouchMovePauseState = Delegate<void(engine::Vec2 vector)>;
  using TouchEndPauseState = Delegate<void(engine::Vec2 vector)>;

  // --- events ---
  static inline Event<void()> OnChangeLanguage;
  static inline Event<void(const engine::RaycastHit2D&)> OnTouchBegan;
  static inline Event<void(engine::Vec2)> OnTouchPBegan;
  static inline Event<void(engine::Vec2)> OnTouchDrag;
  static inline Event<void(engine::Vec2)> OnTouchEnded;
  static inline Event<void(const PowerData&)> OnChangePower;
  static inline Event<void(engine::Vec3, float, float, ParticleType)> OnAOEDamage;
  static inline Event<void(engine::GameObject*)> OnCreateObject;
  static inline Event<void(engine::GameObject*)> OnRemoveObject;
  static inline Event<void(PoolName)> OnItemSelected;
  static inline Event<void(engine::Transform*)> OnTouchBeganPauseState;
  static inline Event<void(engine::Vec2)> OnTouchMovePauseState;
  static inline Event<void(engine::Vec2)> OnTouchEndPauseState;

  // --- raising ---
  static void OnChangeLanguageMethod() { OnChangeLanguage.Raise(); }
  static void OnTouchBeganMethod(const engine::RaycastHit2D& hit) { OnTouchBegan.Raise(hit); }
  static void OnTouchBeganMethod(engine::Vec2 touchPosition) { OnTouchPBegan.Raise(touchPosition); }
  static void OnTouchDragMethod(engine::Vec2 touchPosition) { OnTouchDrag.Raise(touchPosition); }
  static void OnTouchEndedMethod(engine::Vec2 touchPosition) { OnTouchEnded.Raise(touchPosition); }
  static void OnChangePowerMethod(const PowerData& power) { OnChangePower.Raise(power); }
  static void OnAOEDamageMethod(engine::Vec3 center, float size, float damage, ParticleType type) {
    OnAOEDamage.Raise(center, size, damage, type);
  }
  static void OnCreateObjectMethod(engine::GameObject* go) { OnCreateObject.Raise(go); }
  static void RemoveObjectMethod(engine::GameObject* obj) { OnRemoveObject.Raise(obj); }
  static void OnItemSelectedMethod(PoolName poolName) { OnItemSelected.Raise(poolName); }
  static void OnTouchBeganPauseStateMethod(engine::Transform* transform) { OnTouchBeganPauseState.Raise(transform); }
  static void OnTouchMovePauseStateMethod(engine::Vec2 vector) { OnTouchMovePauseState.Raise(vector); }
  static void OnTouchEndPauseStateMethod(engine::Vec2 vector) { OnTouchEndPauseState.Raise(vector); }
};

}  // namespace game
