#pragma once
// The receiver of damage on a body part: contacts, blasts and powers call it, and the body part
// overrides it. Everything is empty here. Directions and positions are world vectors; forces
// are impact speeds in world units per second.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace game {

class Utility;

class UtilityDamage : public engine::Behaviour {
 public:
  const char* TypeName() const override { return "UtilityDamage"; }

  void Start() override {}
  virtual void AddForce(engine::Vec3 /*direction*/, float /*forceScale*/, float /*maxForce*/) {}
  virtual void AddParticle(ParticleType /*type*/, float /*fps*/) {}
  virtual void CaculateDamage(float /*damage*/, engine::Vec3 /*collitionDirection*/, engine::Vec3 /*collitionPostion*/,
                              float /*collisionForce*/) {}
  virtual void CaculateDamage(float /*damage*/, engine::Vec3 /*direction*/) {}
  virtual void CaculateEffect(engine::Vec3 /*direction*/) {}
  // Forwards to the owning Utility.
  virtual void ReportWeapon(const std::vector<engine::GameObject*>& gos);

  // Passes a report to the owning Utility (none: dropped).
  void Report(const std::vector<std::string>& message);
  // The nearest Utility on this object or its parents, looked up the first time it is none.
  game::Utility* GetUtility();

 private:
  engine::Ref<game::Utility> Utility;
};

}  // namespace game
