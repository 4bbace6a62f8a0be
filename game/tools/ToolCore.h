#pragma once
// The base of the placed construction tools. A tool is a line between two ends: the free end
// `sPoint`, a kinematic body that stays where the player put it and carries the tool's joint,
// and `ePoint`, the anchor child "tool" on the held body. Each frame the line is drawn between
// them; when the held body goes (returned to its pool, hidden) the tool hands itself back to
// the template pool on that frame.
//
// A placed tool's free end can be dragged again: a touch that begins on a collider of this
// tool, other than the trigger named "Dynamic" along its line, moves the end with the finger.
// The end follows at a bounded speed (kMaxEndSpeed), so a flick of the finger stretches the
// joint gradually instead of in one step, which is what would throw the held body; and while a
// tool holds an object, no body of it starts a physics step faster than kMaxHeldSpeed.
//
// Subclasses prepare their joint in InitializeObject (nothing held, lengths taken from the
// ends) and connect it in SetupJoint, which fixes the rest length at the ends' distance at
// that moment.
#include <vector>

#include "characters/ToolEndPoints.h"
#include "core/Enums.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ref.h"
#include "engine/render/line_renderer.h"
#include "engine/serialize_fwd.h"
#include "spawn/RemovableTool.h"

namespace engine {
struct RaycastHit2D;
}  // namespace engine

namespace game {

class ToolCore : public engine::Behaviour, public ToolEndPoints, public RemovableTool {
 public:
  ToolType toolType = ToolType::None;
  engine::Ref<engine::LineRenderer> lineRenderer;  // two points, world space
  engine::Ref<engine::GameObject> sPoint;          // the free end; carries the joint
  engine::Ref<engine::GameObject> ePoint;          // the anchor child on the held body
  float damping = 0.1f;                            // damping ratio of spring joints
  float frequency = 1.5f;                          // hertz, of spring joints
  bool IsMove = false;                             // the player drags the free end

  // How fast the free end may follow a dragging finger, world units per second.
  static constexpr float kMaxEndSpeed = 8;
  // The fastest any body of a held object may start a physics step, world units per second:
  // a blast's push. A figure dragged hard against a tool, or swung by a flicked free end, would
  // otherwise whip its light limbs two to eight times as fast and off the field.
  static constexpr float kMaxHeldSpeed = 10;

  static void Reflect(engine::Fields<ToolCore>& f);
  template <class T>
  static void ReflectBase(engine::Fields<T>& f) {
    f("toolType", &ToolCore::toolType);
    f("lineRenderer", &ToolCore::lineRenderer);
    f("sPoint", &ToolCore::sPoint);
    f("damping", &ToolCore::damping);
    f("frequency", &ToolCore::frequency);
  }
  const char* TypeName() const override { return "ToolCore"; }

  virtual void InitializeObject();
  void SetupEPoint(engine::Transform* point);
  // Moves the free end to a world position (z = 0) at once.
  void SetupSPointPostion(engine::Vec2 position);
  // Connects the joint to `rb2d` at `point`, in the body's local space.
  virtual void SetupJoint(engine::Rigidbody2D* rb2d, engine::Vec2 point);
  void RemoveObject() override;
  // The joint's rest length (zero with no joint); setting it keeps the tool where it is.
  float RestLength() const;
  void SetRestLength(float length);

  // --- bus handlers ---
  void OnTouchBegan(const engine::RaycastHit2D& hit);
  void OnTouchDrag(engine::Vec2 touchPosition);
  void OnTouchEnded(engine::Vec2 touchPosition);

  engine::Transform* StartPoint() const override;
  engine::Transform* EndPoint() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

  // The joint of type J on the free end, or none.
  template <class J>
  J* Joint() const {
    engine::GameObject* s = sPoint.Get();
    return s ? s->GetComponent<J>() : nullptr;
  }

 private:
  void CalmHeldBodies();

  engine::Vec2 moveTarget_{};  // where the dragging finger is (or lifted), world
  bool gliding_ = false;       // the end is still on its way there
  // Every body of the held object's tree (a figure's parts), taken when the joint connects.
  std::vector<engine::Ref<engine::Rigidbody2D>> held_;
};

}  // namespace game
