/*
 * Sets an effect's colour and place, and turns its spray away from the figure it hangs on. The
 * direction comes from world positions, so the effect must be placed before CaculateDirection is
 * called. The centre is cached between calls but checked against the current root each time.
 */
#include "characters/EffectHandle.h"

#include "engine/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "objects/ObjectCore.h"

namespace game {

void EffectHandle::Reflect(engine::Fields<EffectHandle>& f) {
  f("center", &EffectHandle::center);
  f("particleSystems", &EffectHandle::particleSystems);
}

void EffectHandle::SetColor(engine::Color color) {
  for (auto& ps : particleSystems)
    if (engine::ParticleSystem* p = ps.Get()) p->SetStartColor(color);
}

void EffectHandle::SetObject(engine::Vec2 localPosition, float localScale) {
  transform().SetLocalPosition({localPosition.x, localPosition.y, 0});
  transform().SetLocalScale({localScale, localScale, 0});
  gameObject().SetActive(true);
}

engine::GameObject* EffectHandle::FindCenter() {
  engine::Transform* root = transform().root();
  // A pooled effect serves many figures: a centre under another root is stale.
  if (engine::GameObject* c = center.Get())
    if (c->transform().IsChildOf(root) && c->transform().root() != &transform()) return c;
  center.Reset();
  auto* core = root->gameObject().GetComponent<ObjectCore>();
  if (!core) return nullptr;
  center = &core->GetCenter().gameObject();
  return center.Get();
}

void EffectHandle::CaculateDirection() {
  engine::GameObject* c = FindCenter();
  if (!c) return;
  const bool right = transform().position().x > c->transform().position().x;
  const engine::Transform* parent = transform().parent();
  const bool parentMirrored = parent && parent->mirrored();
  const float angle = transform().rotation();
  // A mirrored parent flips the effect as well, so the local flag has to allow for it: right of
  // the centre under a mirrored parent, true == true sets the local mirror and the two cancel out.
  transform().SetLocalMirrored(right == parentMirrored);
  // The world angle read before the flip is put back, since changing the mirror can turn it.
  transform().SetRotation(angle);
}

}  // namespace game
