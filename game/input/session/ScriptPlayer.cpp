/*
 * Replays a script of timed finger and back events into the engine's input queue. QueueDue hands
 * over the events whose time has come, and Play turns each into a finger event, plus a mouse event
 * when the finger is the primary one. The per-finger arrays keep each finger's last position, id
 * and whether it is down between events.
 */
#include "input/session/ScriptPlayer.h"

#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {
namespace {
// Times are written with six decimals; a frame is far longer than this.
constexpr double kClockSlack = 1e-4;
}  // namespace

bool ScriptPlayer::ScreenPoint(const ScriptEvent& e, engine::Vec2& out) const {
  if (e.world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vec3 s = camera->WorldToScreenPoint({e.position.x, e.position.y, 0});
    out = {s.x, s.y};
    return true;
  }
  out = e.position;
  if (script_.screen) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w != script_.screen->first || h != script_.screen->second) {
      // A script written for 1280x720 and played at 1920x1080 turns x = 640 into 960.
      out.x *= static_cast<float>(w) / static_cast<float>(script_.screen->first);
      out.y *= static_cast<float>(h) / static_cast<float>(script_.screen->second);
    }
  }
  return true;
}

void ScriptPlayer::QueueDue(engine::InputSystem& input, double clock) {
  // Stops at the first event not yet due, so the events must be in time order. The slack lets an
  // event written as 0.016667 play at a clock of 1/60 s, which is a hair smaller.
  while (next_ < script_.events.size() && script_.events[next_].time <= clock + kClockSlack)
    Play(input, script_.events[next_++]);
}

void ScriptPlayer::Play(engine::InputSystem& input, const ScriptEvent& e) {
  using engine::InputEvent;
  using engine::InputEventType;
  if (e.action == ScriptEvent::Action::Back) {
    input.Queue({InputEventType::Back, 0, 0, {}});
    return;
  }
  const auto f = static_cast<std::size_t>(e.finger);
  // An event without a position happens where the finger was last.
  engine::Vec2 p = last_[f];
  if (e.hasPosition && !ScreenPoint(e, p)) {
    engine::Log::Warning("Session: line " + std::to_string(e.line) +
                         " names a world position, but there is no camera to place it; the event is skipped");
    return;
  }
  if (e.action != ScriptEvent::Action::Down && !down_[f]) return;  // its landing was skipped

  InputEvent finger;
  finger.position = p;
  InputEvent pointer;  // the pointer half of the primary finger
  pointer.fromTouch = true;
  pointer.position = p;
  switch (e.action) {
    case ScriptEvent::Action::Down: {
      bool anyDown = false;
      for (bool d : down_) anyDown = anyDown || d;
      // Each landing gets a new id, which the finger's later moves and its lift carry too.
      ids_[f] = nextId_++;
      down_[f] = true;
      // Just a finger that lands while no other is down drives the pointer; a second finger does
      // not take over when the first lifts.
      if (!anyDown) primary_ = e.finger;
      finger.type = InputEventType::FingerDown;
      pointer.type = InputEventType::MouseDown;
      break;
    }
    case ScriptEvent::Action::Move:
      finger.type = InputEventType::FingerMove;
      pointer.type = InputEventType::MouseMove;
      break;
    case ScriptEvent::Action::Up:
      finger.type = InputEventType::FingerUp;
      pointer.type = InputEventType::MouseUp;
      down_[f] = false;
      break;
    case ScriptEvent::Action::Cancel:
      finger.type = InputEventType::FingerCancel;
      // A cancel still releases the mouse button, which would otherwise stay held.
      pointer.type = InputEventType::MouseUp;
      down_[f] = false;
      break;
    case ScriptEvent::Action::Back:
      return;  // played above
  }
  finger.finger = ids_[f];
  last_[f] = p;
  input.Queue(finger);
  if (primary_ == e.finger) {
    input.Queue(pointer);
    // Cleared after the pointer event is queued, so the release itself still goes out.
    if (!down_[f]) primary_ = -1;
  }
}

}  // namespace game
