/*
 * Turns one touch gesture into one placed tool. OnTouchBegan takes a pooled copy of the selected
 * template, finds or makes the anchor on the touched object and hands both to the copy's ToolCore;
 * OnTouchDrag moves the free end; OnTouchEnded makes the joint and drops the references. The
 * handlers share `isConnected`, which is true only between an accepted touch and its end, so drags
 * and lifts that belong to no placement return at once.
 */
#include "tools/ToolSystem.h"

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/UndoLinks.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "spawn/PoolByID.h"
#include "tools/ToolCore.h"

namespace game {
namespace {
constexpr const char* kAnchorName = "tool";
}  // namespace

void ToolSystem::Reflect(engine::Fields<ToolSystem>& f) {
  f("ToolSelect", &ToolSystem::ToolSelect);
  f("IngoreTags", &ToolSystem::IngoreTags);
  f("toolTemplates", &ToolSystem::toolTemplates);
}

void ToolSystem::OnEnable() {
  GameEvent::OnTouchBegan += GameEvent::TouchBegan::Of<&ToolSystem::OnTouchBegan>(this);
  GameEvent::OnTouchDrag += GameEvent::TouchDrag::Of<&ToolSystem::OnTouchDrag>(this);
  GameEvent::OnTouchEnded += GameEvent::TouchEnded::Of<&ToolSystem::OnTouchEnded>(this);
}

void ToolSystem::OnDisable() {
  GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Of<&ToolSystem::OnTouchBegan>(this);
  GameEvent::OnTouchDrag -= GameEvent::TouchDrag::Of<&ToolSystem::OnTouchDrag>(this);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Of<&ToolSystem::OnTouchEnded>(this);
}

bool ToolSystem::IsIngoreTag(const std::string& tag) const {
  for (const std::string& t : IngoreTags)
    if (t == tag) return true;
  return false;
}

// Dead references in the list are skipped. The result is the template's own object, which serves
// as the key for the pool and is not the copy to be placed.
engine::GameObject* ToolSystem::GetTemplate() const {
  for (const engine::Ref<ToolCore>& t : toolTemplates)
    if (ToolCore* core = t.Get(); core && core->toolType == ToolSelect) return &core->gameObject();
  return nullptr;
}

engine::Transform& ToolSystem::GetPoint(engine::Transform& hit, engine::Vec2 point) {
  engine::Transform* p = nullptr;
  for (engine::Transform* child : hit.children())
    if (child->gameObject().name() == kAnchorName) {
      p = child;
      break;
    }
  if (!p) p = &engine::GameObject::Create(kAnchorName, &hit)->transform();
  // Moves a reused anchor as well as a new one, so the child always ends at the latest touched
  // point.
  p->SetPosition({point.x, point.y, 0});
  return *p;
}

void ToolSystem::SetupLineRenderer(engine::Transform& point) {
  engine::GameObject* go = toolObject.Get();
  if (!go) return;
  go->SetActive(true);
  toolCore = go->GetComponent<ToolCore>();
  ToolCore* core = toolCore.Get();
  if (!core) return;
  // The copy gets its anchor before InitializeObject runs; OnTouchBegan sets the free end only
  // after both.
  core->SetupEPoint(&point);
  core->InitializeObject();
}

void ToolSystem::OnTouchBegan(const engine::RaycastHit2D& hit) {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->State != Gameplay::Tool || !hit.collider) return;
  engine::GameObject& touched = hit.collider->gameObject();
  if (IsIngoreTag(touched.tag())) return;
  engine::GameObject* templ = GetTemplate();
  PoolByID* pool = PoolByID::Instance();
  // Everything that can refuse the touch is checked before a field is written, so a refused touch
  // leaves `isConnected` and the references as they were.
  if (!templ || !pool) return;
  engine::GameObject* go = pool->GetFromPool(templ);
  if (!go) return;
  toolObject = go;
  isConnected = true;
  rigiPoint = touched.GetComponent<engine::Rigidbody2D>();
  engine::Transform& point = GetPoint(touched.transform(), hit.point);
  connectPoint = &point.gameObject();
  SetupLineRenderer(point);
  // The free end starts under the finger, not where this pooled copy was last used: a finger
  // lifted before it moves makes a tool of length zero.
  if (ToolCore* core = toolCore.Get()) core->SetupSPointPostion(hit.point);
}

void ToolSystem::OnTouchDrag(engine::Vec2 touchPosition) {
  if (!isConnected) return;
  engine::Camera* camera = engine::Camera::main();
  ToolCore* core = toolCore.Get();
  if (!camera || !core) return;
  const engine::Vec3 w = camera->ScreenToWorldPoint({touchPosition.x, touchPosition.y, 0});
  core->SetupSPointPostion({w.x, w.y});
}

void ToolSystem::OnTouchEnded(engine::Vec2 /*touchPosition*/) {
  if (!isConnected) return;
  isConnected = false;
  ToolCore* core = toolCore.Get();
  engine::GameObject* point = connectPoint.Get();
  if (core && point) {
    // The anchor is a child of the touched object, so its local position is the grip point in that
    // object's own space. It stays right even if the body moved or turned during the drag.
    const engine::Vec3 local = point->transform().localPosition();
    core->SetupJoint(rigiPoint.Get(), {local.x, local.y});
    // Undo hears of the tool only once SetupJoint has been called, and only if a recorder is set.
    if (const auto& record = UndoLinks::Get().ToolPlaced) record(core->gameObject());
  }
  // Dropping the references ends the system's hold on the tool, and PlacingTool returns null
  // again. `rigiPoint` may stay, since the next accepted touch overwrites it.
  toolObject.Reset();
  toolCore.Reset();
  connectPoint.Reset();
}

}  // namespace game
