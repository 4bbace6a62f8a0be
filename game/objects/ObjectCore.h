#pragma once
// The base of everything the player places on the map: weapons, explosives, figures (through
// Utility) and multi-body props. It gives each an identity (the pool kind it came from and its
// cached tag), a drag-selection flag, a "broken" flag, the power last broadcast to it, its
// share of area blasts, and the repositioning by hand while the game is paused.
//
// While enabled it listens to OnChangePower, OnAOEDamage and the three pause-state touch
// events. Subclasses that override Awake, OnEnable, OnDisable or FixedUpdate call the base
// first (OnEnable: the base's subscriptions before their own; OnDisable likewise).
//
// Objects are pooled: each reuse runs Initialized, and RemoveObject hands the object back to
// the pool instead of destroying it.
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/PoolName.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"
#include "objects/PowerData.h"

namespace game {

class ObjectCore : public engine::Behaviour {
 public:
  std::string Tag;  // the object's tag, taken when the behaviour is created
  PoolName Id = PoolName::None;
  game::DragState DragState = game::DragState::None;
  game::UtilityState UtilityState = game::UtilityState::Normal;

  static void Reflect(engine::Fields<ObjectCore>& f);
  // The base's data fields, for the Reflect of a subclass.
  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    f("Id", &ObjectCore::Id);
    f("DragState", &ObjectCore::DragState);
    f("UtilityState", &ObjectCore::UtilityState);
  }
  const char* TypeName() const override { return "ObjectCore"; }

  // Called by the spawner right after the object leaves the pool: back to Normal, with its
  // kind. `isReverse` (mirror mode) is for overrides.
  virtual void Initialized(PoolName id, bool isReverse);
  // Handler of OnChangePower: keeps the record for the physics tick.
  virtual void InfluenceOfPower(const game::PowerData& power);
  // This object's share of an area blast; `direction` points from the object towards the
  // blast's centre (receivers push away by negating it).
  virtual void CaculateDamageAOE(engine::Vec2 /*direction*/, float /*damage*/) {}
  virtual void CaculateEffectAOE(ParticleType /*type*/, float /*damage*/) {}
  // Replaces the stored power with the "off" record.
  virtual void DisablePower();
  virtual void WindPower() {}
  virtual void GravityPower() {}
  virtual void LightingPower();  // lightning acts for one physics tick: the record is cleared
  virtual void FirePower() {}
  virtual void IcePower() {}
  virtual void WaterPower() {}
  // Hands the object back to the named pool under Id.
  virtual void RemoveObject();

  bool IsTag(std::string_view tag) const { return tag == Tag; }
  bool IsSceneObject(const engine::GameObject* go) const { return go && go == &gameObject(); }
  // World position; for a figure ("People") the position of its descendant "body-1".
  engine::Vec3 GetPosition();
  // The transform of that same descendant for a figure, else the object's own. Objects whose
  // root does not move with their bodies (multi-body props) name their own centre.
  virtual engine::Transform& GetCenter();
  engine::GameObject& GetObject() const { return gameObject(); }
  engine::Transform& GetTransform() const { return transform(); }
  const game::PowerData& CurrentPower() const { return PowerData; }

  // --- bus handlers ---
  void OnAOEDamage(engine::Vec3 center, float size, float damage, ParticleType type);
  void TouchBeganPauseState(engine::Transform* trans);
  void OnTouchMovePauseStateMethod(engine::Vec2 screenPosition);
  void OnTouchEndPauseState(engine::Vec2 screenPosition);

  // --- paused repositioning ---
  void SetupBeganPauseState();
  // Slides the object back to `target` (plus the pick-up offset) over 0.15 s of real time.
  void MoveTowardsTarget(engine::Vec3 target);
  bool IsMoveOnPauseState() const { return IsMoveOnPause; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  game::PowerData PowerData;

 private:
  engine::Routine MoveRoutine(engine::Vec3 target);
  engine::Transform* FindCenter();

  game::PowerData PowerOff{};
  bool IsMoveOnPause = false;
  engine::Vec2 BeganPosition{};
  engine::Vec3 BeganOffset{};
  engine::RoutineHandle moveRoutine;
  engine::Ref<engine::GameObject> center_;  // the "body-1" found last time
  bool warnedNoCenter_ = false;
};

}  // namespace game
