#pragma once
// Records the touches of a real session as a session script: each frame it reads the touches
// the input system made of the platform's events and writes what changed (a finger landed,
// moved, lifted or was taken away), timed so that a replay feeds each change to the same
// frame. The file is written as the session goes, line by line.
#include <array>
#include <fstream>
#include <string>

#include "engine/math.h"
#include "input/session/SessionScript.h"

namespace engine {
class InputSystem;
}

namespace game {

class SessionRecorder {
 public:
  // Starts the file with its header and the screen size. False with `error` set when the
  // file cannot be written.
  bool Open(const std::string& path, int screenWidth, int screenHeight, std::string& error);
  // Reads the frame's touches (after the input system began the frame). `clock` is the real
  // time at which the previous frame ended, when these changes were queued.
  void Capture(const engine::InputSystem& input, double clock);
  void Close();
  bool isOpen() const { return out_.is_open(); }
  std::size_t linesWritten() const { return lines_; }

 private:
  void Write(const ScriptEvent& e);

  std::ofstream out_;
  std::string path_;
  std::size_t lines_ = 0;
  bool failed_ = false;
  bool warnedFingers_ = false;
};

}  // namespace game
