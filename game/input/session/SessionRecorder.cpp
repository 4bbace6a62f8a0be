/*
 * Translates the input system's touches into script events and appends them as text through
 * FormatScriptEvent, so a recording uses the grammar that ParseScript reads. Capture does nothing
 * until Open has succeeded, and after a failed write it stays silent for good while the run goes
 * on.
 */
#include "input/session/SessionRecorder.h"

#include "engine/input/input_system.h"
#include "engine/log.h"

namespace game {

bool SessionRecorder::Open(const std::string& path, int screenWidth, int screenHeight, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write '" + path + "'";
    return false;
  }
  path_ = path;
  out_ << "# Ragdoll Yard session: times in seconds, positions in screen pixels (origin bottom left)\n"
       << "screen " << screenWidth << " " << screenHeight << "\n";
  out_.flush();
  return true;
}

void SessionRecorder::Capture(const engine::InputSystem& input, double clock) {
  if (!out_.is_open() || failed_) return;
  // ParseScript rejects negative times.
  if (clock < 0) clock = 0;
  for (const engine::Touch& t : input.touches()) {
    // A script can only name fingers 0 to 9, so touches with other ids are left out, with one
    // warning per recorder.
    if (t.fingerId < 0 || t.fingerId >= SessionScript::kMaxFingers) {
      if (!warnedFingers_) {
        warnedFingers_ = true;
        engine::Log::Warning("Session: only the first ten fingers are recorded");
      }
      continue;
    }
    ScriptEvent e;
    e.time = clock;
    e.finger = t.fingerId;
    e.position = t.position;
    e.hasPosition = true;
    switch (t.phase) {
      case engine::TouchPhase::Began:
        e.action = ScriptEvent::Action::Down;
        break;
      case engine::TouchPhase::Moved:
        e.action = ScriptEvent::Action::Move;
        break;
      case engine::TouchPhase::Ended:
        e.action = ScriptEvent::Action::Up;
        break;
      case engine::TouchPhase::Cancelled:
        e.action = ScriptEvent::Action::Cancel;
        // ParseScript refuses a cancel that carries a position.
        e.hasPosition = false;
        break;
      case engine::TouchPhase::Stationary:
        // Continues the loop over the touches, so a resting finger adds no line.
        continue;
    }
    Write(e);
  }
  if (input.GetBackButtonDown()) {
    ScriptEvent back;
    back.time = clock;
    back.action = ScriptEvent::Action::Back;
    Write(back);
  }
  // Flushing in each captured frame brings a write error to light in the check below, and leaves
  // the lines so far on file if the run ends abruptly.
  out_.flush();
  if (!out_) {
    failed_ = true;
    engine::Log::Error("Session: recording to '" + path_ + "' failed; the rest of the session is not recorded");
  }
}

void SessionRecorder::Write(const ScriptEvent& e) {
  out_ << FormatScriptEvent(e) << "\n";
  ++lines_;
}

void SessionRecorder::Close() {
  if (out_.is_open()) out_.close();
}

}  // namespace game
