/*
 * Start makes a trigger box on a child object unless one is already set, then Update refits it to
 * the tool's two ends. The box sits on the midpoint, is as long as the ends are apart and turns
 * with the line between them. Without a tool, a box or either end it keeps its last fit.
 */
#include "characters/DynamicCollider.h"

#include <cmath>

#include "characters/ToolEndPoints.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/serialize.h"
#include "engine/transform.h"

namespace game {

void DynamicCollider::Reflect(engine::Fields<DynamicCollider>& f) { f("width", &DynamicCollider::width); }

namespace {
constexpr engine::Vec2 kOffset{0.33f, 0};
}

ToolEndPoints* DynamicCollider::toolCore() const { return gameObject().GetComponent<ToolEndPoints>(); }

void DynamicCollider::Start() {
  if (!boxCollider) {
    engine::GameObject* child = engine::GameObject::Create("Dynamic", &transform());
    child->SetLayer(gameObject().layer());
    child->SetTag(gameObject().tag());
    auto* box = child->AddComponent<engine::BoxCollider2D>();
    box->SetOffset(kOffset);
    box->SetSize({0, 0});
    box->SetTrigger(true);
    boxCollider = box;
  }
  Update();
}

void DynamicCollider::Update() {
  ToolEndPoints* tool = toolCore();
  engine::BoxCollider2D* box = boxCollider.Get();
  if (!tool || !box) return;
  engine::Transform* s = tool->StartPoint();
  engine::Transform* e = tool->EndPoint();
  if (!s || !e) return;
  // Ends at (0, 0) and (3, 4) give a size of 5 by width, a midpoint of (1.5, 2) and an angle of
  // about 53.1 degrees.
  const engine::Vec3 a = s->position(), b = e->position();
  const engine::Vec2 d{b.x - a.x, b.y - a.y};
  // Unchanged values are not written again: every write makes physics rebuild or move the box.
  const engine::Vec2 size{d.Magnitude(), width};
  if (!(size == box->size())) box->SetSize(size);
  engine::Transform& t = box->transform();
  const engine::Vec3 mid{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
  if (!(mid == t.position())) t.SetPosition(mid);
  const float angle = std::atan2(d.y, d.x) * 57.29578f;
  if (std::fabs(engine::mathf::DeltaAngle(t.rotation(), angle)) > 1e-4f) t.SetRotation(angle);
}

}  // namespace game
