#pragma once
// Scripted sessions: a plain-text list of timed touches that the game plays through the same
// input path as real touches, and into which it records real ones.
//
//   # comments and blank lines are skipped
//   screen 1280 720                 optional: the screen the positions were taken on; another
//                                   screen scales them, so the same place is touched
//   0.5   down   0 640 360          finger 0 lands at screen pixel (640, 360), origin bottom left
//   0.75  move   0 world 2.5 -1     finger 0 moves to the world point (2.5, -1)
//   1.0   down   1 900 300          a second finger
//   1.25  up     1                  lifts where it last was
//   1.5   up     0 700 360          lifts at a screen pixel
//   2.0   cancel 0                  taken away by the system (no end phase)
//   2.5   back                      the system's back button (Escape on a desktop)
//
// Times are seconds of real time from the start of the run and never go back. An event at time
// t reaches the game in the first frame that begins after the clock has reached t. Fingers are
// 0 to 9; a finger must be down to move, lift or be cancelled, and up to land.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace game {

struct ScriptEvent {
  enum class Action { Down, Move, Up, Cancel, Back };
  double time = 0;
  Action action = Action::Down;
  int finger = 0;            // not used by Back
  bool hasPosition = false;  // false: up where it last was, or a cancel
  bool world = false;        // the position is a world point, not screen pixels
  engine::Vec2 position{};
  int line = 0;  // in the script, for messages
};

struct SessionScript {
  static constexpr int kMaxFingers = 10;
  // The screen the screen positions were taken on, when the script says so.
  std::optional<std::pair<int, int>> screen;
  std::vector<ScriptEvent> events;  // in time order
};

struct ScriptParseResult {
  SessionScript script;
  std::string error;  // "name:line: what", empty when the script was understood
  bool ok() const { return error.empty(); }
};

// Reads a script; `name` is used in messages.
ScriptParseResult ParseScript(std::string_view text, const std::string& name);
// Reads a script file; a file that cannot be read is an error too.
ScriptParseResult ReadScriptFile(const std::string& path);

// One event as a script line (without the newline), as ParseScript reads it back.
std::string FormatScriptEvent(const ScriptEvent& e);

}  // namespace game
