/*
 * Turns scripted touches, mouse actions and back presses into input events queued on input_, with
 * no real device involved. Down hands out the finger id that Move, Up and Cancel take. last_ and
 * lastMouse_ remember positions, so a release can be given without one.
 */
#include "engine/input/scripted_input.h"

#include "engine/input/input_system.h"

namespace engine {

std::int64_t ScriptedInput::Down(Vec2 p) {
  std::int64_t id = next_++;
  last_[id] = p;
  input_.Queue({InputEventType::FingerDown, id, 0, p});
  return id;
}

void ScriptedInput::Move(std::int64_t finger, Vec2 p) {
  last_[finger] = p;
  input_.Queue({InputEventType::FingerMove, finger, 0, p});
}

void ScriptedInput::Up(std::int64_t finger, Vec2 p) {
  last_.erase(finger);
  input_.Queue({InputEventType::FingerUp, finger, 0, p});
}

void ScriptedInput::Up(std::int64_t finger) {
  auto it = last_.find(finger);
  // The position is copied into the call before the other Up erases the entry. A finger not in
  // last_ is still released, at a default Vec2.
  Up(finger, it == last_.end() ? Vec2{} : it->second);
}

void ScriptedInput::Cancel(std::int64_t finger) {
  last_.erase(finger);
  input_.Queue({InputEventType::FingerCancel, finger, 0, {}});
}

void ScriptedInput::MouseDown(int button, Vec2 p) {
  lastMouse_ = p;
  input_.Queue({InputEventType::MouseDown, 0, button, p});
}

void ScriptedInput::MouseMove(Vec2 p) {
  lastMouse_ = p;
  input_.Queue({InputEventType::MouseMove, 0, 0, p});
}

void ScriptedInput::MouseUp(int button, Vec2 p) {
  lastMouse_ = p;
  input_.Queue({InputEventType::MouseUp, 0, button, p});
}

void ScriptedInput::MouseUp(int button) { MouseUp(button, lastMouse_); }

void ScriptedInput::Back() { input_.Queue({InputEventType::Back, 0, 0, {}}); }

void ScriptedInput::CancelAll() {
  // next_ is not reset, so later fingers get fresh ids.
  last_.clear();
  input_.Queue({InputEventType::CancelAll, 0, 0, {}});
}

}  // namespace engine
