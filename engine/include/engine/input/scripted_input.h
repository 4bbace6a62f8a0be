#pragma once
// Input made by a script (tests, scripted sessions): touches and mouse actions at screen
// positions, queued through the same path as the window's events, so they reach the game
// exactly as real ones would, at the start of the next frame.
#include <cstdint>
#include <unordered_map>

#include "engine/input/input_event.h"
#include "engine/math.h"

namespace engine {

class InputSystem;

class ScriptedInput {
 public:
  explicit ScriptedInput(InputSystem& input) : input_(input) {}

  // A new finger down at `p`; returns its id for the later calls.
  std::int64_t Down(Vec2 p);
  void Move(std::int64_t finger, Vec2 p);
  void Up(std::int64_t finger, Vec2 p);
  void Up(std::int64_t finger);  // where it last was
  void Cancel(std::int64_t finger);

  void MouseDown(int button, Vec2 p);
  void MouseMove(Vec2 p);
  void MouseUp(int button, Vec2 p);
  void MouseUp(int button);  // where the cursor is

  // Focus lost: every touch cancelled, every button released.
  void CancelAll();
  // The system's back button.
  void Back();

 private:
  InputSystem& input_;
  std::int64_t next_ = 1000;  // away from the platform's small ids
  Vec2 lastMouse_{};
  std::unordered_map<std::int64_t, Vec2> last_;
};

}  // namespace engine
