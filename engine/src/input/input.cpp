/*
 * Forwards static input queries to the input system of the current context. The system is looked
 * up on each call, so a change of context takes effect at once. Without a system the answers are
 * neutral: no touches, nothing pressed and a default position.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/input/input_system.h"
#include "engine/log.h"

namespace engine {

int Input::touchCount() {
  InputSystem* s = InputSystem::Current();
  return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
  InputSystem* s = InputSystem::Current();
  // A loop bounded by touchCount() never gets here, since the count is 0 without a system; only a
  // direct index is worth a warning.
  if (!s) {
    Log::Warning("GetTouch(" + std::to_string(index) + ") with no input system");
    return {};
  }
  return s->GetTouch(index);
}
bool Input::GetMouseButton(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyDown(key);
}
bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonUp(button);
}
bool Input::GetBackButtonDown() {
  InputSystem* s = InputSystem::Current();
  return s && s->GetBackButtonDown();
}
Vec2 Input::mousePosition() {
  InputSystem* s = InputSystem::Current();
  return s ? s->mousePosition() : Vec2{};
}

}  // namespace engine
