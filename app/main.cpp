// Ragdoll Yard: boots the loading scene, which goes on through the init scene into the play
// scene, in a window or headless.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine.h"
#include "Monkey.h"
#include "Options.h"
#include "Registration.h"
#include "engine/application.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/main_loop.h"
#include "engine/time.h"
#include "input/session/ScriptedSession.h"
#include "yards/YardSystem.h"

namespace {

// Step used when headless and no fixed step is given, so the game advances by the same amount each
// frame whatever the machine's speed.
constexpr float kHeadlessFrameTime = 1.0f / 60;
// Frames of random play before the monkey's cycles and its first memory reading.
constexpr long long kMonkeyWarmUp = 20000;

// Returns 1 so that main can print the reason and leave in one statement, `return Fail(...)`.
int Fail(const std::string& what) {
  std::fprintf(stderr, "ragdoll-yard: %s\n", what.c_str());
  return 1;
}

// Why `path` is not a usable folder (or regular file): "" when it is. A path the user may not
// reach is told apart from one that is not there.
std::string WhyNot(const std::string& path, bool folder) {
  // The error_code overload reports failure through ec instead of throwing, and status() follows
  // symbolic links, so a link to a folder counts as a folder.
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  // Tested before ec, because a missing path may set ec as well and would then be reported as
  // unreachable.
  if (st.type() == std::filesystem::file_type::not_found) return folder ? "no such folder" : "no such file";
  if (ec) return "cannot be reached (" + ec.message() + ")";
  if (folder ? std::filesystem::is_directory(st) : std::filesystem::is_regular_file(st)) return "";
  return folder ? "not a folder" : "not a file";
}

// Runs frames until the limits of the options (or a quit); the number run.
long long Run(engine::Context& ctx, const app::Options& o) {
  // An explicit fixed step wins, then the headless default; 0 is left for a windowed run that
  // follows the real clock.
  float dt = o.fixedDt > 0 ? o.fixedDt : (o.headless ? kHeadlessFrameTime : 0);
  long long maxFrames = o.frames;
  // With a known step, a time limit becomes a frame count and replaces o.frames. A partial frame
  // is rounded up: 1.1 s at a step of 0.25 is 4.4, so 5 frames. The small subtraction keeps a
  // quotient a hair above a whole number from costing an extra frame.
  if (o.seconds > 0 && dt > 0) maxFrames = static_cast<long long>(std::ceil(o.seconds / dt - 1e-9));
  engine::MainLoopOptions loop;
  // Capped at 2^30 while still 64 bits wide, since a larger count might not fit the int it is
  // narrowed to.
  loop.maxFrames = static_cast<int>(std::min<long long>(maxFrames, 1LL << 30));
  loop.fixedFrameTime = dt;
  loop.pace = !o.headless;
  const double seconds = o.seconds;
  // Without a fixed step no frame count can be worked out from seconds, so the time is checked
  // after each frame; o.frames stays in force beside it.
  if (seconds > 0 && dt <= 0)  // a windowed run in real time: stop on the clock, paused time included
    loop.afterFrame = [&ctx, seconds](long long) {
      if (ctx.time().unscaledTime >= seconds) engine::Application::Quit();
    };
  return engine::RunMainLoop(ctx, loop);
}

// A terminated run ends as a closed window does: the frame finishes, the game saves and quits.
void QuitOnSignal(int) { engine::Application::Quit(); }

}  // namespace

int main(int argc, char** argv) {
  struct sigaction quit {};
  quit.sa_handler = QuitOnSignal;
  sigemptyset(&quit.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &quit, nullptr);
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = "ragdoll-yard";
  game::SessionOptions sessionOptions;
  std::string sessionError;
  // Must come before ParseOptions, which is given the same vector afterwards.
  if (!game::ScriptedSession::TakeOptions(args, sessionOptions, sessionError)) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), sessionError.c_str(), app::Usage(program).c_str());
    // Status 2 stands for a command line or session that cannot be started; failures reported
    // through Fail give 1.
    return 2;
  }
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), parsed.error.c_str(), app::Usage(program).c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  // Answered only after both parsers have succeeded, so a bad option beside the help option still
  // ends in an error, but before any path is checked.
  if (o.help) {
    std::fputs(app::Usage(program).c_str(), stdout);
    std::fputs("\n", stdout);
    std::fputs(game::ScriptedSession::Usage().c_str(), stdout);
    return 0;
  }

  if (!o.dataDir.empty()) {
    if (const std::string why = WhyNot(o.dataDir, true); !why.empty()) {
      std::fprintf(stderr, "%s: --data: '%s': %s\n\n%s", program.c_str(), o.dataDir.c_str(), why.c_str(),
                   app::Usage(program).c_str());
      return 2;
    }
    engine::Application::SetDataPath(o.dataDir);
  }
  if (!o.sceneFile.empty()) {
    if (const std::string why = WhyNot(o.sceneFile, false); !why.empty()) {
      std::fprintf(stderr, "%s: --scene: '%s': %s\n\n%s", program.c_str(), o.sceneFile.c_str(), why.c_str(),
                   app::Usage(program).c_str());
      return 2;
    }
  }
  if (!o.openYard.empty()) {
    if (const std::string why = WhyNot(o.openYard, false); !why.empty()) {
      std::fprintf(stderr, "%s: --open: '%s': %s\n\n%s", program.c_str(), o.openYard.c_str(), why.c_str(),
                   app::Usage(program).c_str());
      return 2;
    }
    game::YardSystem::OpenOnStart(o.openYard);
  }
  // Opened only once the paths above have passed, so a mistyped path ends the run without touching
  // the log file.
  if (!o.logFile.empty() && !engine::Log::SetFile(o.logFile)) {
    std::fprintf(stderr, "%s: --log: cannot append to '%s'\n\n%s", program.c_str(), o.logFile.c_str(),
                 app::Usage(program).c_str());
    return 2;
  }
  if (o.headless) engine::Application::SetOpenURLEnabled(false);

  // Has to precede the scene loads below, since the data loader must know the component types by
  // then.
  app::RegisterAll();
  engine::ContextOptions co;
  co.prefsPath = o.freshPrefs ? "" : "default";
  // Tests whether a seed was given, not its value, so a seed of 0 is applied too.
  if (o.seed) co.seed = *o.seed;
  engine::Context ctx(co);
  app::InstallEngine(ctx, o);
  game::ScriptedSession* session = game::ScriptedSession::Begin(ctx, sessionOptions, sessionError);
  // A null session is an error only when a message came with it; otherwise the run goes on without
  // one, and later uses check the pointer.
  if (!session && !sessionError.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), sessionError.c_str());
    return 2;
  }

  // Presence decides here as well: monkey number 0 still starts one.
  app::Monkey* monkey = o.monkey ? app::Monkey::Begin(ctx, *o.monkey) : nullptr;
  if (o.monkey && !monkey) return Fail("--monkey needs the input system, and this build has none");
  if (monkey && o.monkeyCycles > 0) monkey->PlanCycles(o.monkeyCycles, kMonkeyWarmUp);

  bool loaded = o.sceneFile.empty() ? ctx.scenes().LoadNow(0) : ctx.scenes().LoadFileNow(o.sceneFile);
  if (!loaded) return Fail("the first scene could not be loaded (see the log above)");
  // A later scene that fails leaves nothing to play (in a window, a loading screen forever).
  std::string failedScene;
  // Added after the first load, whose failure is already handled by its return value. Quit only
  // ends the loop, so the stored name is what tells a failed load from an ordinary quit once Run
  // returns.
  ctx.scenes().sceneLoadFailed.push_back([&failedScene](const engine::SceneInfo& scene) {
    failedScene = scene.name;
    engine::Application::Quit();
  });

  long long frames = Run(ctx, o);
  if (!failedScene.empty()) {
    // Each way out after the loop sends this notification once, so the game gets its quit handling
    // even when the run failed.
    ctx.NotifyApplicationQuit();
    return Fail("the scene '" + failedScene + "' could not be loaded (see the log above)");
  }
  // Finish runs before the quit notification, and its failure returns before the monkey's report
  // and the summary are printed.
  if (session && !session->Finish(sessionError)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), sessionError.c_str());
    ctx.NotifyApplicationQuit();
    return 1;
  }
  ctx.NotifyApplicationQuit();
  if (monkey) {
    std::printf(
        "ragdoll-yard: monkey %u: %lld gestures, %lld on buttons, at most %zu objects placed, %zu broken rules\n",
        *o.monkey, monkey->gestures(), monkey->buttonPresses(), monkey->peakObjects(), monkey->faults().size());
    if (o.monkeyCycles > 0)
      std::printf("ragdoll-yard: monkey cycles %d of %d, resident memory %ld kB after warm-up, %ld kB at the end\n",
                  monkey->cyclesDone(), monkey->cyclesPlanned(), monkey->warmResidentKb(), app::Monkey::ResidentKb());
    for (const std::string& fault : monkey->faults()) std::fprintf(stderr, "ragdoll-yard: monkey: %s\n", fault.c_str());
  }
  std::printf("ragdoll-yard: %lld frames, %.2f s of game time, %.2f s in all, scene %s\n", frames, ctx.time().time,
              ctx.time().unscaledTime, ctx.scenes().activeScene().name.c_str());
  // Broken rules turn an otherwise completed run into status 1, so a calling script can detect
  // them without reading the output.
  return monkey && !monkey->faults().empty() ? 1 : 0;
}
