/*
 * Connects the command line's session options to a running context. TakeOptions fills a
 * SessionOptions, Begin turns it into a system, and from then on the frame hooks carry touches
 * both ways: out of the input system into the recorder, and out of the script into the input
 * system. Finish must follow the last frame, because it closes the recording and produces the
 * end-of-run files. The finished_ flag is shared by all of these steps: once it is set, the hooks
 * and Finish return without doing anything.
 */
#include "input/session/ScriptedSession.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "engine/context.h"
#include "engine/input/input_system.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace game {
namespace {
// Ties an option's spelling to the SessionOptions member that receives its value, so TakeOptions
// handles the whole table with one loop.
struct OptionSlot {
  const char* name;
  std::string SessionOptions::*field;
};
constexpr OptionSlot kOptions[] = {{"--play", &SessionOptions::play},
                                   {"--record", &SessionOptions::record},
                                   {"--dump-state", &SessionOptions::dumpState},
                                   {"--screenshot", &SessionOptions::screenshot}};
}  // namespace

bool ScriptedSession::TakeOptions(std::vector<std::string>& args, SessionOptions& out, std::string& error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionSlot* slot = nullptr;
    std::string value;
    bool inlineValue = false;
    // A match needs the exact name or the name followed directly by "=", so "--playback" does not
    // match "--play" and stays with the other arguments.
    for (const OptionSlot& o : kOptions) {
      const std::string name = o.name;
      if (arg == name) {
        slot = &o;
      } else if (arg.rfind(name + "=", 0) == 0) {
        slot = &o;
        // The extra 1 skips the "=": in "--play=a.txt" the name has 6 characters and the value
        // starts at index 7.
        value = arg.substr(name.size() + 1);
        inlineValue = true;
      }
      if (slot) break;
    }
    if (!slot) {
      rest.push_back(arg);
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error = std::string("option ") + slot->name + " needs a file";
        return false;
      }
      // Stepping i over the value keeps it from being read as an argument of its own on the next
      // pass.
      value = args[++i];
    }
    // Catches "--play=" as well as an empty separate argument.
    if (value.empty()) {
      error = std::string(slot->name) + " wants a file";
      return false;
    }
    // When an option is repeated, the last value wins.
    out.*(slot->field) = value;
  }
  // The caller's arguments change only on success; after an error they are as they were, though
  // out may already hold earlier options.
  args.swap(rest);
  return true;
}

std::string ScriptedSession::Usage() {
  return "Scripted sessions:\n"
         "  --play FILE          play the touches of a session script (see the README)\n"
         "  --record FILE        record this run's touches to FILE as a session script\n"
         "  --dump-state FILE    write a JSON summary of the scene to FILE when the run ends\n"
         "  --screenshot FILE    write the last frame to FILE as PNG when the run ends (not headless)\n";
}

ScriptedSession::ScriptedSession(engine::Context& ctx, engine::InputSystem& input, SessionOptions options)
    : ctx_(ctx), input_(input), options_(std::move(options)) {}

ScriptedSession* ScriptedSession::Begin(engine::Context& ctx, const SessionOptions& options, std::string& error) {
  error.clear();
  if (!options.any()) return nullptr;
  engine::InputSystem* input = engine::InputSystem::Of(ctx);
  if (!input) {
    error = "scripted sessions need the input system, and this build has none";
    return nullptr;
  }
  std::optional<ScriptPlayer> player;
  if (!options.play.empty()) {
    ScriptParseResult parsed = ReadScriptFile(options.play);
    if (!parsed.ok()) {
      error = "--play: " + parsed.error;
      return nullptr;
    }
    player.emplace(std::move(parsed.script));
  }
  // Found out now, not after the whole run.
  for (const auto& [option, path] :
       {std::pair{"--dump-state", &options.dumpState}, {"--screenshot", &options.screenshot}}) {
    if (path->empty()) continue;
    std::filesystem::path folder = std::filesystem::path(*path).parent_path();
    // A bare name such as "dump.json" has an empty parent path, which stands for the current
    // folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    // With the error code passed in, a failed lookup counts as "not a folder" instead of throwing.
    if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0) {
      error = std::string(option) + ": cannot write into the folder '" + folder.string() + "'";
      return nullptr;
    }
  }
  if (!options.screenshot.empty()) {
    engine::RenderSystem* render = engine::RenderSystem::Of(ctx);
    if (!render || render->backend() == engine::RenderBackend::Null) {
      error = "--screenshot needs a window (a headless run draws nothing); try xvfb-run";
      return nullptr;
    }
  }
  // Constructing the session also constructs placed_, which subscribes to the create and remove
  // events, so objects handed out from here on are listed.
  auto& session = ctx.AddSystem<ScriptedSession>(ctx, *input, options);
  session.player_ = std::move(player);
  // Opening the record file truncates it, so this comes after the other checks: a bad script or an
  // unwritable folder leaves an earlier recording intact.
  if (!options.record.empty() &&
      !session.recorder_.Open(options.record, engine::Screen::width(), engine::Screen::height(), error)) {
    error = "--record: " + error;
    // The context cannot drop a system again: a session that failed to start does nothing.
    session.finished_ = true;
    session.player_.reset();
    return nullptr;
  }
  // EndOfFrame first runs after the first frame, so without this call an event at time 0 would
  // miss that frame.
  if (session.player_) session.player_->QueueDue(*input, ctx.time().unscaledTime);
  return &session;
}

void ScriptedSession::BeginFrame() {
  if (finished_) return;
  const engine::TimeState& t = ctx_.time();
  // Gives the clock at the end of the previous frame. With a time of 0.52 and a delta of 0.02 the
  // touches are stamped 0.50, the clock at which a replay's EndOfFrame queues them for this same
  // frame.
  recorder_.Capture(input_, t.unscaledTime - t.unscaledDeltaTime);
}

void ScriptedSession::EndOfFrame() {
  if (finished_) return;
  if (player_) player_->QueueDue(input_, ctx_.time().unscaledTime);
}

bool ScriptedSession::Finish(std::string& error) {
  error.clear();
  if (finished_) return true;
  // Set before the work below, so that the extra frame drawn for the screenshot neither records
  // touches nor queues script events.
  finished_ = true;
  recorder_.Close();
  // Collects the failures in one message joined by "; ", so a failed dump does not stop the
  // screenshot.
  auto fail = [&error](const std::string& what) {
    if (!error.empty()) error += "; ";
    error += what;
  };
  // The dump is built before the extra frame is stepped, so it describes the state the run ended
  // in.
  if (!options_.dumpState.empty()) {
    std::string why;
    if (!WriteStateDump(options_.dumpState, BuildStateDump(ctx_, placed_.Live()), why)) fail("--dump-state: " + why);
  }
  if (!options_.screenshot.empty()) {
    engine::RenderSystem* render = engine::RenderSystem::Of(ctx_);
    // The last frame has been presented: draw it once more, with no time passing, and keep it.
    if (!render || !render->CaptureScreenshot(options_.screenshot)) {
      fail("--screenshot: the frame could not be captured");
    } else {
      ctx_.Step(0);
      std::error_code ec;
      if (!std::filesystem::exists(options_.screenshot, ec))
        fail("--screenshot: cannot write '" + options_.screenshot + "'");
    }
  }
  return error.empty();
}

}  // namespace game
