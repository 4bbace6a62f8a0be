#pragma once
// The tool gesture of the play scene. In tool mode a touch that begins on a body (any collider
// whose tag is not in IngoreTags) takes a copy of the selected tool's template from the
// template pool, puts its free end under the finger and its anchor, the body's child "tool",
// at the touched point; the free end follows the finger, and when the finger lifts the tool's
// joint takes hold of the body at that point, with the ends' distance as its length.
//
// A body has one "tool" child: a second tool started on the same body moves the anchor that
// an earlier tool still holds. With no template for the selected tool (None included) a touch
// starts nothing. The canvas picks the tool through SelectTool.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SceneSingleton.h"
#include "core/SelectionTargets.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "tools/ToolCore.h"

namespace engine {
class Rigidbody2D;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class ToolSystem : public SceneSingleton<ToolSystem>, public ToolSelection {
 public:
  ToolType ToolSelect = ToolType::None;
  std::vector<std::string> IngoreTags;               // tags a tool may not start on
  std::vector<engine::Ref<ToolCore>> toolTemplates;  // one a tool type; the first match wins

  static void Reflect(engine::Fields<ToolSystem>& f);
  const char* TypeName() const override { return "ToolSystem"; }

  void SelectTool(ToolType tool) override { ToolSelect = tool; }

  // --- bus handlers ---
  void OnTouchBegan(const engine::RaycastHit2D& hit);
  void OnTouchDrag(engine::Vec2 touchPosition);
  void OnTouchEnded(engine::Vec2 touchPosition);

  bool IsIngoreTag(const std::string& tag) const;
  // The template whose toolType is ToolSelect; none when there is none.
  engine::GameObject* GetTemplate() const;
  // The direct child "tool" of `hit` (made when missing), moved to the world point (z = 0).
  engine::Transform& GetPoint(engine::Transform& hit, engine::Vec2 point);
  void SetupLineRenderer(engine::Transform& point);

  // A placement in progress: the tool whose free end follows the finger.
  bool IsConnecting() const { return isConnected; }
  ToolCore* PlacingTool() const { return toolCore.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isConnected = false;
  engine::Ref<engine::GameObject> connectPoint;
  engine::Ref<engine::Rigidbody2D> rigiPoint;
  engine::Ref<engine::GameObject> toolObject;
  engine::Ref<ToolCore> toolCore;
};

}  // namespace game
