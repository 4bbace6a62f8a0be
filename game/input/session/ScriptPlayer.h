#pragma once
// Plays a session script into an input system: each event goes through the scripted-input
// path, so it reaches the game as a real touch would, at the start of the next frame. The
// finger that lands while no other is down also drives the pointer (mouse button 0), as the
// first touch does on a phone; the paused game and the interface read that.
#include <array>
#include <cstdint>

#include "engine/math.h"
#include "input/session/SessionScript.h"

namespace engine {
class InputSystem;
}

namespace game {

class ScriptPlayer {
 public:
  explicit ScriptPlayer(SessionScript script) : script_(std::move(script)) {}

  // Queues every event due by `clock` (real seconds since the run began). Call it once before
  // the first frame and at the end of every frame.
  void QueueDue(engine::InputSystem& input, double clock);

  bool finished() const { return next_ >= script_.events.size(); }
  std::size_t played() const { return next_; }
  const SessionScript& script() const { return script_; }

 private:
  void Play(engine::InputSystem& input, const ScriptEvent& e);
  // The event's screen pixel: a world point through the main camera as it is now, or a screen
  // point scaled from the script's screen to this one. False when a world point has no camera.
  bool ScreenPoint(const ScriptEvent& e, engine::Vec2& out) const;

  SessionScript script_;
  std::size_t next_ = 0;
  std::array<std::int64_t, SessionScript::kMaxFingers> ids_{};  // input finger ids while down
  std::array<bool, SessionScript::kMaxFingers> down_{};
  std::array<engine::Vec2, SessionScript::kMaxFingers> last_{};
  int primary_ = -1;            // the finger that drives the pointer, or none
  std::int64_t nextId_ = 7000;  // away from the platform's ids and other scripted input
};

}  // namespace game
