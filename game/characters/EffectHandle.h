#pragma once
// Places and colours a pooled particle effect on a body part (the blood spray): its colour,
// its place and size under the part, and which way it sprays, away from the figure's centre.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class EffectHandle : public engine::Behaviour {
 public:
  // The figure's centre ("body-1"), found on first use and again whenever the pooled effect
  // has moved to another figure since.
  engine::Ref<engine::GameObject> center;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;  // template data

  EffectHandle() { SetTicks(0); }
  static void Reflect(engine::Fields<EffectHandle>& f);
  const char* TypeName() const override { return "EffectHandle"; }

  // The start colour of every particle system of the effect.
  void SetColor(engine::Color color);
  // Local position (x, y, 0) and scale (s, s, 0) under its parent, and switched on.
  void SetObject(engine::Vec2 localPosition, float localScale);
  // Sprays to the right (unmirrored) when the effect lies right of the figure's centre, to
  // the left (mirrored) otherwise. Without a figure above it the effect is left as it is.
  void CaculateDirection();

 private:
  engine::GameObject* FindCenter();
};

}  // namespace game
