#pragma once
// Scripted sessions of the executable:
//   --play FILE        plays the session script FILE (SessionScript.h) as touches
//   --record FILE      records the real touches of this run to FILE as such a script
//   --dump-state FILE  writes the summary of the scene (StateDump.h) to FILE when the run ends
//   --screenshot FILE  writes the last frame to FILE as PNG when the run ends (needs a window)
// With a fixed frame time (--fixed-dt, or a headless run) a replay is deterministic: the same
// script gives the same dump.
//
// The session is an engine system of the context: at the start of each frame (after the input
// system's) it records the frame's touches, and at the end of each frame it queues the script's
// events that have come due, so they reach the next frame as real touches do.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system.h"
#include "input/session/ScriptPlayer.h"
#include "input/session/SessionRecorder.h"
#include "input/session/StateDump.h"

namespace engine {
class Context;
class InputSystem;
}  // namespace engine

namespace game {

struct SessionOptions {
  std::string play, record, dumpState, screenshot;
  bool any() const { return !play.empty() || !record.empty() || !dumpState.empty() || !screenshot.empty(); }
};

class ScriptedSession : public engine::System {
 public:
  // Takes the session's options (and their values) out of `args`, leaving the rest for the
  // executable's own parser. False with `error` set on a missing or empty value.
  static bool TakeOptions(std::vector<std::string>& args, SessionOptions& out, std::string& error);
  // The options' lines for the executable's help text.
  static std::string Usage();

  // Adds a session to `ctx` when any option asks for one: reads the script, opens the record
  // file and starts listing the placed objects. Call it after the engine's systems are
  // installed and before the first scene loads. Returns null when no option asks for a session
  // (error empty) or when the session cannot start (error set; nothing was added).
  static ScriptedSession* Begin(engine::Context& ctx, const SessionOptions& options, std::string& error);

  // After the last frame: closes the record, writes the dump, then draws one more frame
  // without advancing time for the screenshot. False with `error` set when a file could not be
  // written (the others are still written).
  bool Finish(std::string& error);

  void BeginFrame() override;
  void EndOfFrame() override;

  const ScriptPlayer* player() const { return player_ ? &*player_ : nullptr; }
  const SessionRecorder& recorder() const { return recorder_; }
  const PlacedObjects& placed() const { return placed_; }

  ScriptedSession(engine::Context& ctx, engine::InputSystem& input, SessionOptions options);

 private:
  engine::Context& ctx_;
  engine::InputSystem& input_;
  SessionOptions options_;
  std::optional<ScriptPlayer> player_;
  SessionRecorder recorder_;
  PlacedObjects placed_;
  bool finished_ = false;
};

}  // namespace game
