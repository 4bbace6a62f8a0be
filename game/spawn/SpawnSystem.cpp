/*
 * Turns taps into pooled objects and back, and picks figures for callers that need a target. A tap
 * handler checks the play mode, then either pops a copy and initialises it or asks the touched
 * object to remove itself. Neither path edits the list directly: the pool's create and remove
 * events come back through the bus, and their handlers update the list and the figure count. The
 * searches at the end walk that same list, so they depend on this component being enabled while
 * copies come and go.
 */
#include "spawn/SpawnSystem.h"

#include <algorithm>
#include <limits>

#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/UndoLinks.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "objects/ObjectCore.h"
#include "spawn/PoolManager.h"
#include "spawn/RemovableTool.h"

namespace game {
namespace {

constexpr std::string_view kPeople = "People";
constexpr std::string_view kTool = "Tool";
// Taps over something on layer 29 never spawn; the ray test takes the layers to ignore.
constexpr int kAllButLayer29 = ~(1 << 29);
constexpr float kTinyLength = 0.00001f;

// The play mode, without making a temporary manager from inside a touch handler.
Gameplay CurrentMode() {
  GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  // Without a manager the mode is None, which matches neither handler's mode, so taps do nothing.
  return gm ? gm->State : Gameplay::None;
}

}  // namespace

// These strings are the keys scene data uses. The selection, the list and the counters are left
// out because they are built up during play.
void SpawnSystem::Reflect(engine::Fields<SpawnSystem>& f) {
  f("IsReverse", &SpawnSystem::IsReverse);
  f("MaxNumberOfCharacter", &SpawnSystem::MaxNumberOfCharacter);
}

void SpawnSystem::OnEnable() {
  GameEvent::OnCreateObject += GameEvent::CreateObject::Of<&SpawnSystem::OnCreateObject>(this);
  GameEvent::OnRemoveObject += GameEvent::RemoveObject::Of<&SpawnSystem::OnRemoveObject>(this);
  GameEvent::OnTouchPBegan += GameEvent::TouchPBegan::Of<&SpawnSystem::OnTouchPBegan>(this);
  GameEvent::OnTouchBegan += GameEvent::TouchBegan::Of<&SpawnSystem::OnTouchBegan>(this);
}

// Must mirror OnEnable, handler for handler. While disabled, the list and the count do not follow
// the pool.
void SpawnSystem::OnDisable() {
  GameEvent::OnCreateObject -= GameEvent::CreateObject::Of<&SpawnSystem::OnCreateObject>(this);
  GameEvent::OnRemoveObject -= GameEvent::RemoveObject::Of<&SpawnSystem::OnRemoveObject>(this);
  GameEvent::OnTouchPBegan -= GameEvent::TouchPBegan::Of<&SpawnSystem::OnTouchPBegan>(this);
  GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Of<&SpawnSystem::OnTouchBegan>(this);
}

void SpawnSystem::OnTouchPBegan(engine::Vec2 touchPosition) {
  if (CurrentMode() != Gameplay::Spawn || ItemSelect == PoolName::None) return;
  PoolManager* pool = PoolManager::Instance();
  // An unregistered kind stops here too: its count reads 1 against a maximum of 0, so it passes
  // for full and the pop that would log an error is not reached.
  if (!pool || pool->IsMaxPoolSize(ItemSelect)) return;
  const engine::Vec3 screen{touchPosition.x, touchPosition.y, 0};
  if (GameManager::RaycastChecking(screen, kAllButLayer29)) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  if (IsCharacter(ItemSelect)) {
    // With a cap of 10, a tap at count 9 still places a figure and a tap at 10 is refused. The
    // count rises later, through OnCreateObject, not here.
    if (NumberOfCharacter >= MaxNumberOfCharacter) {
      ++CapRefusals;
      return;
    }
  } else if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayOnShot(Sound::Spawned, 1);
  }
  engine::Vec3 world = cam->ScreenToWorldPoint(screen);
  // The converted point takes its depth from the camera; objects belong on the z = 0 plane.
  world.z = 0;
  ObjectCore* placed = SpawnWithId(world, ItemSelect);
  // Taps alone are recorded here; a direct call to Spawn or SpawnWithId bypasses this hook.
  if (const auto& record = UndoLinks::Get().Placed; placed && record) record(placed->gameObject());
}

ObjectCore* SpawnSystem::SpawnWithId(engine::Vec3 position, PoolName id) {
  PoolManager* pool = PoolManager::Instance();
  if (!pool) return nullptr;
  engine::GameObject* go = pool->PopPool(id, position, 0);
  if (!go) return nullptr;
  ObjectCore* core = go->GetComponent<ObjectCore>();
  if (!core) {
    // Left out it would stay live and listed with nothing to take it back.
    engine::Log::Error("SpawnSystem: the copy of '" + PoolNameText(id) +
                       "' has no ObjectCore; it goes back to the pool unused");
    pool->PushPool(go, id);
    return nullptr;
  }
  core->Initialized(id, IsReverse);
  if (IsReverse) go->transform().SetRotation(180);
  // A reused copy can still carry the scale of its last use, so it is reset; figures keep theirs.
  if (!IsCharacter(id)) go->transform().SetLocalScale({1, 1, 1});
  return core;
}

void SpawnSystem::OnTouchBegan(const engine::RaycastHit2D& hit) {
  if (CurrentMode() != Gameplay::Remove || !hit.collider) return;
  engine::GameObject& touched = hit.collider->gameObject();
  if (touched.CompareTag(kTool)) {
    // The collider may sit on a child, while the tool behaviour is on the root.
    engine::GameObject& root = touched.transform().root()->gameObject();
    if (auto* tool = root.GetComponent<RemovableTool>()) {
      // Recorded before the removal, while the tool is still in place.
      if (const auto& record = UndoLinks::Get().ToolRemoving) record(root);
      tool->RemoveObject();
    }
    return;
  }
  if (ObjectCore* core = touched.GetComponentInParent<ObjectCore>()) {
    if (const auto& record = UndoLinks::Get().Removing) record(core->gameObject());
    core->RemoveObject();
  }
}

void SpawnSystem::OnCreateObject(engine::GameObject* go) {
  if (!go) return;
  OnAddCharacter(go);
  lstObject.emplace_back(go);
}

void SpawnSystem::OnRemoveObject(engine::GameObject* obj) {
  auto it = std::find_if(lstObject.begin(), lstObject.end(), [obj](const auto& r) { return r.Get() == obj; });
  // An object that is not listed changes nothing, so a repeated event cannot lower the count
  // twice.
  if (it == lstObject.end()) return;
  lstObject.erase(it);
  // Whichever way a listed figure goes back to the pool, a living one leaves the count here (a
  // broken one left it when it broke).
  const ObjectCore* core = obj->GetComponent<ObjectCore>();
  // Example: of three figures one breaks, giving 2; when it later returns to the pool the count
  // stays 2.
  if (!core || core->UtilityState != UtilityState::Broken) OnRemoveCharacter(obj);
}

void SpawnSystem::OnAddCharacter(engine::GameObject* go) {
  if (go && go->CompareTag(kPeople)) ++NumberOfCharacter;
}

void SpawnSystem::OnRemoveCharacter(engine::GameObject* go) {
  if (go && go->CompareTag(kPeople)) NumberOfCharacter = std::max(0, NumberOfCharacter - 1);
}

void SpawnSystem::ClearAllObject() {
  // Backwards: each removal takes its own entry out of the list through OnRemoveObject.
  for (std::size_t i = lstObject.size(); i-- > 0;) {
    // Example: if removing entry 4 of five also takes another, three remain, so index 3 is skipped
    // and the walk resumes at 2.
    if (i >= lstObject.size()) continue;  // a removal took more than its own entry
    engine::GameObject* go = lstObject[i].Get();
    if (ObjectCore* core = go ? go->GetComponent<ObjectCore>() : nullptr) core->RemoveObject();
  }
}

ObjectCore* SpawnSystem::LivingFigure(const engine::Ref<engine::GameObject>& entry) const {
  engine::GameObject* go = entry.Get();
  if (!go || !go->CompareTag(kPeople)) return nullptr;
  ObjectCore* core = go->GetComponent<ObjectCore>();
  return core && core->UtilityState != UtilityState::Broken ? core : nullptr;
}

engine::GameObject* SpawnSystem::GetCharacter() {
  for (const auto& entry : lstObject)
    if (LivingFigure(entry)) return entry.Get();
  return nullptr;
}

engine::Transform& SpawnSystem::Nearest(engine::Vec2 center, float bound) {
  float best = std::numeric_limits<float>::max();
  // Starting from the spawner's own transform means there is a valid reference to return even when
  // no figure qualifies.
  engine::Transform* bestTransform = &transform();
  for (const auto& entry : lstObject) {
    ObjectCore* figure = LivingFigure(entry);
    if (!figure) continue;
    const float d = engine::Vec2::Distance(center, figure->GetPosition());
    // Both comparisons are strict: with figures at 3 and 5, a bound of 4 picks the first, and a
    // bound of 3 picks none.
    if (d < best && d < bound) {
      best = d;
      bestTransform = &figure->transform();
    }
  }
  return *bestTransform;
}

engine::Transform& SpawnSystem::GetNearestCharacter(engine::Vec2 center) {
  return Nearest(center, std::numeric_limits<float>::infinity());
}

engine::Transform& SpawnSystem::GetCharacterWithinDistance(engine::Vec2 center, float outOfDistance) {
  return Nearest(center, outOfDistance);
}

engine::Vec2 SpawnSystem::GetDirectionToTheNearestCharacter(engine::Vec2 center) {
  // With no living figure this points towards the spawner itself, so a non-zero result does not
  // prove there is a target.
  const engine::Vec2 to = engine::Vec2(GetNearestCharacter(center).position()) - center;
  const float len = to.Magnitude();
  // An offset of (3, 4) has length 5 and gives (0.6, 0.8); the tiny-length test prevents a
  // division by zero.
  return len <= kTinyLength ? engine::Vec2{} : to / len;
}

}  // namespace game
