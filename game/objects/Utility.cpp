/*
 * Adds IsMovement to the base's data fields and turns a touch's hold or release into DragState.
 */
#include "objects/Utility.h"

#include "engine/serialize.h"

namespace game {

void Utility::Reflect(engine::Fields<Utility>& f) {
  ReflectBase(f);
  f("IsMovement", &Utility::IsMovement);
}

void Utility::Selection(bool isSelection) {
  DragState = isSelection ? game::DragState::Selection : game::DragState::None;
}

}  // namespace game
