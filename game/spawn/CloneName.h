#pragma once
// Both pools hand out copies under their template's name: the engine's "(Clone)" is removed.
#include "engine/game_object.h"

namespace game {

void RemoveCloneSuffix(engine::GameObject& go);

}  // namespace game
