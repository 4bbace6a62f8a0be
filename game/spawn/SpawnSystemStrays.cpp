// Objects that leave the yard for good go back to their pools through their own removal.
#include "engine/time.h"
#include "objects/ObjectCore.h"
#include "objects/ObjectLinks.h"
#include "spawn/SpawnSystem.h"

namespace game {
namespace {
constexpr float kStrayMargin = 10;        // world units beyond the play area's bounds (the ceiling is within)
constexpr float kStrayCheckEvery = 0.5f;  // seconds of game time
}  // namespace

void SpawnSystem::Update() {
  strayCheck_ += engine::Time::deltaTime();
  if (strayCheck_ < kStrayCheckEvery) return;
  strayCheck_ = 0;
  ReturnStrays();
}

void SpawnSystem::ReturnStrays() {
  const auto& clamp = ObjectLinks::Get().ConvertPosition;
  if (!clamp) return;  // no play area, nothing is outside it
  // Backwards: each removal takes its own entry out of the list through OnRemoveObject.
  for (std::size_t i = lstObject.size(); i-- > 0;) {
    if (i >= lstObject.size()) continue;
    engine::GameObject* go = lstObject[i].Get();
    ObjectCore* core = go ? go->GetComponent<ObjectCore>() : nullptr;
    if (!core) continue;
    const engine::Vec3 p = core->GetPosition();
    const engine::Vec2 at{p.x, p.y};
    if ((at - clamp(at, 0, 0)).Magnitude() > kStrayMargin) core->RemoveObject();
  }
}

}  // namespace game
