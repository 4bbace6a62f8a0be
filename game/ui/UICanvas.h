#pragma once
// Marks a top-level canvas of the play scene's interface (the home and the game canvases).
// It has no fields and does nothing: scene data uses it to tell the canvases apart.
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace game {

class UICanvas : public engine::Behaviour {
 public:
  static void Reflect(engine::Fields<UICanvas>&) {}
  const char* TypeName() const override { return "UICanvas"; }
};

}  // namespace game
