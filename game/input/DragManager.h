#pragma once
// Dragging in free play: a touch that begins on a draggable collider hangs the collider's body
// on one spring joint at the touched point; the spring's own end (a body moved by position)
// follows the finger, so the body swings after it with a springy lag and keeps its momentum
// when the finger lifts. A line runs from the finger to the grab point while dragging.
//
// Spring settings come per tag of the touched object (the last matching entry wins), else the
// default. Tags in IngoreTags (scenery) are never grabbed. A figure ("People") hangs exactly
// under the finger; anything else is held half a unit towards the screen centre.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/physics2d.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {
class GameObject;
class LineRenderer;
class Rigidbody2D;
class SpringJoint2D;
class Transform;
}  // namespace engine

namespace game {

class DragManager : public engine::Behaviour {
 public:
  // Spring settings for one tag.
  struct JointData {
    std::string tag;
    float distance = 0;      // rest length
    float dampingRatio = 0;  // 0 none, 1 critical
    float frequency = 0;     // hertz
    static void Reflect(engine::Fields<JointData>& f);
  };

  std::vector<JointData> jointDatas;
  JointData jointDefault;                              // for tags without an entry
  engine::Ref<engine::GameObject> joint2DObject;       // the finger end: a body carrying the spring
  engine::Ref<engine::GameObject> lineRender2DObject;  // carries the drag line
  engine::Ref<engine::GameObject> lineObjectPoint;     // marker at the finger
  std::vector<std::string> IngoreTags;                 // tags that are never grabbed

  engine::Ref<engine::SpringJoint2D> springJoint2D;  // of joint2DObject, taken at Start
  engine::Ref<engine::LineRenderer> lineRenderer;    // of lineRender2DObject, taken at Start
  bool isConnected = false;
  bool isPeople = false;
  engine::Ref<engine::GameObject> startPoint;  // the grab point on the dragged body

  static void Reflect(engine::Fields<DragManager>& f);
  const char* TypeName() const override { return "DragManager"; }

  // --- bus handlers ---
  void OnTouchBegan(const engine::RaycastHit2D& hit);
  void OnTouchDrag(engine::Vec2 touchPosition);
  void OnTouchEnded(engine::Vec2 touchPosition);

  const JointData& GetByTag(const std::string& tag) const;
  bool IsIngoreTag(const std::string& tag) const;
  // The grab point: the touched object's direct child "point" (made when missing), moved to the
  // hit point unless the object is a "Weapon", which is held at its designed grip.
  engine::Transform& GetPoint(engine::Transform& touched, engine::Vec2 point);
  void SetupSpringJoint2D(const std::string& tag, engine::Rigidbody2D* body, engine::Vec3 point);
  void SetupLineRenderer(engine::Transform& point);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Puts the spring's end and the marker at world point `w` (the half-unit rule applied). The
  // end jumps there at rest with `teleport`, else with the velocity of the move.
  void FollowFinger(engine::Vec3 w, bool teleport);
  void TakeComponents();

  engine::Vec3 lastEnd_{};  // where FollowFinger put the spring's end last
};

using JointData = DragManager::JointData;

}  // namespace game
