#pragma once
// The purchase-restore button, which only the iOS store asks for: anywhere else it takes
// itself away when it wakes. The game sells nothing, so pressing it does nothing.
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace game {

class RestoreButton : public engine::Behaviour {
 public:
  static void Reflect(engine::Fields<RestoreButton>&) {}
  const char* TypeName() const override { return "RestoreButton"; }

 protected:
  void Awake() override;
};

}  // namespace game
