#pragma once
// The init scene's only behaviour: it moves on to the play scene.
#include "engine/component.h"

namespace game {

class InitalizedScene : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace game
