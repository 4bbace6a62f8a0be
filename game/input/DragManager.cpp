/*
 * Lets a touch drag a physics body by a spring. While enabled it listens to the touch events on
 * the bus: a began event picks the body, places the spring's end, then sets up the spring and the
 * line; drag events move the end; the ended event switches both helper objects off. isConnected
 * ties the three together, so drag and end events do nothing unless a grab came first. isPeople,
 * set at the grab, decides the sideways offset for the whole drag, and lastEnd_ carries the end's
 * place from one event to the next to work out its velocity.
 */
#include "input/DragManager.h"

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "input/CameraHandle.h"

namespace game {

void DragManager::JointData::Reflect(engine::Fields<DragManager::JointData>& f) {
  f("tag", &JointData::tag);
  f("distance", &JointData::distance);
  f("dampingRatio", &JointData::dampingRatio);
  f("frequency", &JointData::frequency);
}

namespace {
constexpr const char* kPeople = "People";
constexpr const char* kWeapon = "Weapon";
constexpr const char* kPointName = "point";
constexpr float kItemOffset = 0.5f;
}  // namespace

void DragManager::Reflect(engine::Fields<DragManager>& f) {
  f("jointDatas", &DragManager::jointDatas);
  f("jointDefault", &DragManager::jointDefault);
  f("joint2DObject", &DragManager::joint2DObject);
  f("lineRender2DObject", &DragManager::lineRender2DObject);
  f("lineObjectPoint", &DragManager::lineObjectPoint);
  f("IngoreTags", &DragManager::IngoreTags);
}

// Fills just the references that are still empty, so it can be repeated at will. The setup methods
// call it again after switching their objects on, which picks up a component that Start did not
// find.
void DragManager::TakeComponents() {
  if (!springJoint2D)
    if (engine::GameObject* go = joint2DObject.Get()) springJoint2D = go->GetComponent<engine::SpringJoint2D>();
  if (!lineRenderer)
    if (engine::GameObject* go = lineRender2DObject.Get()) lineRenderer = go->GetComponent<engine::LineRenderer>();
}

void DragManager::Start() { TakeComponents(); }

void DragManager::OnEnable() {
  GameEvent::OnTouchBegan += GameEvent::TouchBegan::Of<&DragManager::OnTouchBegan>(this);
  GameEvent::OnTouchDrag += GameEvent::TouchDrag::Of<&DragManager::OnTouchDrag>(this);
  GameEvent::OnTouchEnded += GameEvent::TouchEnded::Of<&DragManager::OnTouchEnded>(this);
}

void DragManager::OnDisable() {
  GameEvent::OnTouchBegan -= GameEvent::TouchBegan::Of<&DragManager::OnTouchBegan>(this);
  GameEvent::OnTouchDrag -= GameEvent::TouchDrag::Of<&DragManager::OnTouchDrag>(this);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Of<&DragManager::OnTouchEnded>(this);
}

const DragManager::JointData& DragManager::GetByTag(const std::string& tag) const {
  for (auto it = jointDatas.rbegin(); it != jointDatas.rend(); ++it)
    if (it->tag == tag) return *it;
  return jointDefault;
}

bool DragManager::IsIngoreTag(const std::string& tag) const {
  for (const std::string& t : IngoreTags)
    if (t == tag) return true;
  return false;
}

engine::Transform& DragManager::GetPoint(engine::Transform& touched, engine::Vec2 point) {
  engine::Transform* p = nullptr;
  for (engine::Transform* child : touched.children())
    if (child->gameObject().name() == kPointName) {
      p = child;
      break;
    }
  // Made once per object: later grabs find it by name and reuse it, so points do not pile up.
  if (!p) p = &engine::GameObject::Create(kPointName, &touched)->transform();
  if (!touched.gameObject().CompareTag(kWeapon)) p->SetPosition({point.x, point.y, 0});
  return *p;
}

void DragManager::SetupSpringJoint2D(const std::string& tag, engine::Rigidbody2D* body, engine::Vec3 point) {
  const JointData& data = GetByTag(tag);
  if (engine::GameObject* go = joint2DObject.Get()) go->SetActive(true);
  TakeComponents();
  engine::SpringJoint2D* spring = springJoint2D.Get();
  if (!spring) return;
  spring->SetConnectedBody(body);
  spring->SetConnectedAnchor({point.x, point.y});
  spring->SetDistance(data.distance);
  spring->SetDampingRatio(data.dampingRatio);
  spring->SetFrequency(data.frequency);
}

void DragManager::SetupLineRenderer(engine::Transform& point) {
  startPoint = &point.gameObject();
  if (engine::GameObject* go = lineRender2DObject.Get()) go->SetActive(true);
  TakeComponents();
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    if (line->positionCount() < 2) line->SetPositionCount(2);
    // Both ends start at the origin, which clears the last drag's line: it has no length until a
    // drag event sets real ends.
    line->SetPosition(0, {});
    line->SetPosition(1, {});
  }
}

void DragManager::OnTouchBegan(const engine::RaycastHit2D& hit) {
  GameManager* gm = GameManager::Instance();
  // RaycastManager turns Spawn into Ingame before it raises this event, so a touch on a placed
  // item gets past this test in spawn mode too.
  if (!gm || gm->State != Gameplay::Ingame || !hit.collider) return;
  engine::GameObject& touched = hit.collider->gameObject();
  if (IsIngoreTag(touched.tag())) return;
  isConnected = true;
  // Must be set before FollowFinger runs, which reads it to choose the offset.
  isPeople = touched.CompareTag(kPeople);
  engine::Rigidbody2D* body = touched.GetComponent<engine::Rigidbody2D>();
  engine::Transform& point = GetPoint(touched.transform(), hit.point);
  // The spring's end starts under the finger: left where the last drag ended, it would fling
  // the body across the map in the physics steps before the first drag event moves it.
  FollowFinger({hit.point.x, hit.point.y, 0}, true);
  // The point is a direct child of the touched object, so its local position serves as the anchor
  // in that object's own frame.
  SetupSpringJoint2D(touched.tag(), body, point.localPosition());
  SetupLineRenderer(point);
}

void DragManager::FollowFinger(engine::Vec3 w, bool teleport) {
  // With the centre at 0, an item held at x = 2 gets its end at 1.5 and one at x = -2 gets it at
  // -1.5; exactly at the centre there is no offset.
  float offset = 0;
  if (!isPeople) {
    CameraHandle* rig = CameraHandle::Instance();
    float centre = rig ? rig->GetPosition().x : 0;
    if (w.x > centre)
      offset = -kItemOffset;
    else if (w.x < centre)
      offset = kItemOffset;
  }
  const engine::Vec3 end{w.x + offset, w.y, w.z};
  if (engine::GameObject* go = joint2DObject.Get()) {
    go->transform().SetPosition(end);
    // The end also gets the finger's velocity, so the spring damps the motion relative to the
    // finger, not the finger's own motion: a teleported end stands still for the solver, and a
    // body pulled towards a still end trails far behind a moving finger.
    float dt = engine::Time::deltaTime();
    engine::Vec2 velocity{};
    // A move of 0.1 units in a 0.02 s frame gives 5 units per second. A zero frame time leaves the
    // velocity at zero instead of dividing by it.
    if (!teleport && dt > 0) velocity = engine::Vec2{end.x - lastEnd_.x, end.y - lastEnd_.y} / dt;
    if (auto* body = go->GetComponent<engine::Rigidbody2D>()) body->SetVelocity(velocity);
  }
  lastEnd_ = end;
  // The marker takes the finger's own place, without the offset, so the line starts at the finger.
  if (engine::GameObject* go = lineObjectPoint.Get()) go->transform().SetPosition(w);
}

void DragManager::OnTouchDrag(engine::Vec2 touchPosition) {
  if (!isConnected) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  FollowFinger(camera->ScreenToWorldPoint({touchPosition.x, touchPosition.y, 0}), false);
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  // Read after FollowFinger has moved the marker. The grab point is read anew at each event
  // because it moves with the body.
  if (engine::GameObject* marker = lineObjectPoint.Get()) line->SetPosition(0, marker->transform().position());
  if (engine::GameObject* grab = startPoint.Get()) line->SetPosition(1, grab->transform().position());
}

void DragManager::OnTouchEnded(engine::Vec2 /*touchPosition*/) {
  if (!isConnected) return;
  isConnected = false;
  if (engine::GameObject* go = joint2DObject.Get()) go->SetActive(false);
  if (engine::GameObject* go = lineRender2DObject.Get()) go->SetActive(false);
}

}  // namespace game
