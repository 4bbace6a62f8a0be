/*
 * Answers selection and pointer questions by asking the current UiSystem. Without one the queries
 * return null or false and setting the selection does nothing.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

GameObject* EventSystem::currentSelectedGameObject() {
  UiSystem* ui = UiSystem::Current();
  return ui ? ui->selected() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
  if (UiSystem* ui = UiSystem::Current()) ui->SetSelected(obj);
}

bool EventSystem::pointerDownOnInterface() {
  UiSystem* ui = UiSystem::Current();
  return ui && ui->pointerDownThisFrame();
}

bool EventSystem::IsPointerOverGameObject() {
  UiSystem* ui = UiSystem::Current();
  InputSystem* input = InputSystem::Current();
  if (!ui || !input) return false;
  // While a finger is down the first touch is used and the mouse ignored; other touches are not
  // tested.
  Vec2 p = input->touchCount() > 0 ? input->touches().front().position : input->mousePosition();
  return ui->RaycastTop(p) != nullptr;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
  UiSystem* ui = UiSystem::Current();
  return ui ? ui->RaycastTop(screen) : nullptr;
}

}  // namespace engine
