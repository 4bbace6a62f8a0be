/*
 * Runs a placed tool: it draws the line, moves the free end after a finger and slows the held
 * bodies. The touch handlers, subscribed while the component is enabled, only record a target and
 * two flags; FixedUpdate does the moving. SetupJoint collects the bodies that FixedUpdate calms,
 * and RemoveObject drops them before the tool goes back to its pool.
 */
#include "tools/ToolCore.h"

#include <algorithm>

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "spawn/PoolByID.h"

namespace game {

void ToolCore::Reflect(engine::Fields<ToolCore>& f) { ReflectBase(f); }
namespace {
constexpr const char* kDynamicName = "Dynamic";

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* go = ref.Get();
  return go ? &go->transform() : nullptr;
}
}  // namespace

engine::Transform* ToolCore::StartPoint() const { return TransformOf(sPoint); }
engine::Transform* ToolCore::EndPoint() const { return TransformOf(ePoint); }

void ToolCore::OnEnable() {
  GameEvent::OnTouchBegan += GameEvent::TouchBegan::Of<&ToolCore::OnTouchBegan>(this);
  GameEvent::OnTouchDrag += GameEvent::TouchDrag::Of<&ToolCore::OnTouchDrag>(this);
  GameEvent::OnTouchEnded += GameEvent::TouchEnded::Of<&ToolCore::OnTouchEnded>(this);
}

void ToolCore::OnDisable() {
  // Each removal must name the same handler and object as its addition in OnEnable, or the bus
  // would go on calling this tool.
  GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Of<&ToolCore::OnTouchBegan>(this);
  GameEvent::OnTouchDrag -= GameEvent::TouchDrag::Of<&ToolCore::OnTouchDrag>(this);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Of<&ToolCore::OnTouchEnded>(this);
  // A disabled tool does not hear the touch end, so a drag left set here would resume on the next
  // enable.
  IsMove = false;
  gliding_ = false;
}

void ToolCore::InitializeObject() {
  held_.clear();
  gliding_ = false;
}

void ToolCore::SetupJoint(engine::Rigidbody2D* rb2d, engine::Vec2 /*point*/) {
  // Cleared even when no body is given, so a reused tool does not go on slowing its former object.
  held_.clear();
  if (!rb2d) return;
  // Starting from the root takes in the whole figure, whichever of its parts the tool is tied to.
  engine::Transform* root = rb2d->transform().root();
  for (engine::Rigidbody2D* body : root->gameObject().GetComponentsInChildren<engine::Rigidbody2D>(true))
    held_.emplace_back(body);
}

void ToolCore::CalmHeldBodies() {
  for (const engine::Ref<engine::Rigidbody2D>& ref : held_) {
    engine::Rigidbody2D* body = ref.Get();
    if (!body || !body->IsSimulating()) continue;
    const engine::Vec2 v = body->velocity();
    const float speed = v.Magnitude();
    // Scaling both components keeps the direction: (12, 16) has speed 20, so it is halved to (6,
    // 8). A body at rest never reaches the division.
    if (speed > kMaxHeldSpeed) body->SetVelocity(v * (kMaxHeldSpeed / speed));
  }
}

void ToolCore::SetupEPoint(engine::Transform* point) { ePoint = point ? &point->gameObject() : nullptr; }

void ToolCore::SetupSPointPostion(engine::Vec2 position) {
  if (engine::GameObject* s = sPoint.Get()) s->transform().SetPosition({position.x, position.y, 0});
}

void ToolCore::RemoveObject() {
  ePoint.Reset();
  held_.clear();
  IsMove = false;
  gliding_ = false;
  if (engine::LineRenderer* line = lineRenderer.Get())
    for (int i = 0; i < line->positionCount(); ++i) line->SetPosition(i, {});
  if (PoolByID* pool = PoolByID::Instance())
    pool->PushToPool(&gameObject());
  else
    gameObject().SetActive(false);
}

float ToolCore::RestLength() const {
  if (auto* d = Joint<engine::DistanceJoint2D>()) return d->distance();
  if (auto* d = Joint<engine::SpringJoint2D>()) return d->distance();
  return 0;
}

void ToolCore::SetRestLength(float length) {
  if (auto* d = Joint<engine::DistanceJoint2D>()) d->SetDistance(length);
  if (auto* d = Joint<engine::SpringJoint2D>()) d->SetDistance(length);
}

void ToolCore::Update() {
  engine::Transform* s = StartPoint();
  engine::GameObject* e = ePoint.Get();
  if (!s || !e) return;
  // An inactive parent counts too, so hiding the held object anywhere above the anchor releases
  // the tool.
  if (!e->activeInHierarchy()) {
    RemoveObject();
    return;
  }
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    // Points 0 and 1 must exist before they are set.
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, s->position());
    line->SetPosition(1, e->transform().position());
  }
}

void ToolCore::FixedUpdate() {
  // Runs before the early return, so held bodies are slowed even while the free end stands still.
  CalmHeldBodies();
  if (!IsMove && !gliding_) return;
  engine::GameObject* s = sPoint.Get();
  if (!s) return;
  const engine::Vec3 at = s->transform().position();
  const engine::Vec2 from{at.x, at.y};
  const engine::Vec2 delta = moveTarget_ - from;
  // The longest move in one step. With a step of 0.02 s it is 0.16 units: a target 1 unit away is
  // approached by 0.16, and one 0.1 away is reached exactly.
  const float reach = kMaxEndSpeed * engine::Time::fixedDeltaTime();
  const float d = delta.Magnitude();
  const engine::Vec2 to = d > reach ? from + delta * (reach / d) : moveTarget_;
  // Worked out again each step, so after the finger lifts the glide ends with the step that
  // reaches the target.
  gliding_ = d > reach;
  // Moved, not teleported: the joint sees the end's velocity and pulls the body along smoothly.
  if (auto* body = s->GetComponent<engine::Rigidbody2D>(); body && body->IsSimulating())
    body->MovePosition(to);
  else
    SetupSPointPostion(to);
}

void ToolCore::OnTouchBegan(const engine::RaycastHit2D& hit) {
  GameManager* gm = GameManager::Instance();
  if (!gm || (gm->State != Gameplay::Ingame && gm->State != Gameplay::Tool) || !hit.collider) return;
  engine::GameObject& touched = hit.collider->gameObject();
  // The tool must itself be the root of the touched object; one placed under a parent does not
  // answer to touches.
  if (touched.transform().root() != &transform() || touched.name() == kDynamicName) return;
  // Starts the target at the end's present place, so a touch that has not moved yet does not pull
  // it towards an earlier target.
  if (engine::Transform* s = StartPoint()) {
    const engine::Vec3 at = s->position();
    moveTarget_ = {at.x, at.y};
  }
  IsMove = true;
  gliding_ = false;
}

void ToolCore::OnTouchDrag(engine::Vec2 touchPosition) {
  if (!IsMove) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vec3 w = camera->ScreenToWorldPoint({touchPosition.x, touchPosition.y, 0});
  moveTarget_ = {w.x, w.y};
}

// The end still glides on to where the finger lifted.
void ToolCore::OnTouchEnded(engine::Vec2 /*touchPosition*/) {
  // Read before IsMove is cleared; the event reaches every enabled tool, and only the dragged one
  // may glide.
  if (IsMove) gliding_ = true;
  IsMove = false;
}

}  // namespace game
