/*
 * Simulates an SDK's dependency check: each check starts a thread that waits out a random latency
 * and then completes a Task with the configured status. One ServicesState, built on first use,
 * holds the settings, counters, threads and default app behind a single mutex. Settings are read
 * on first need unless Configure has supplied them. Reset raises the generation, which wakes the
 * waiting checks so they end without completing their tasks, and joins them.
 */
#include "appservices/app.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "engine/application.h"
#include "engine/log.h"
#include "sdk/settings/file.h"

namespace appservices {
namespace {

// One thread per check: a check happens once or twice a run, and a cancelled one must end at
// once, so each waits on the shared condition rather than sleeping.
struct ServicesState {
  std::mutex mutex;
  std::condition_variable cancelled;
  // A check remembers the value it started under; finding another one later means it was
  // cancelled.
  std::uint64_t generation = 0;
  bool settingsKnown = false;
  ServicesSettings settings;
  std::mt19937 rng{std::random_device{}()};
  int checks = 0;
  int pending = 0;
  std::vector<std::thread> threads;
  std::shared_ptr<App> defaultApp;

  // The caller must hold the mutex. Only the first call after a start or Reset reads the sources
  // and logs their problems.
  ServicesSettings SettingsLocked() {
    if (!settingsKnown) {
      std::vector<std::string> problems;
      const std::string text = sdk::settings::ReadSettingsFile(
          engine::Application::configPath() + "/" + ServicesSimulator::kSettingsFile, problems);
      const char* variable = std::getenv(ServicesSimulator::kVariable);
      settings = ServicesSettings::Parse(text, variable ? variable : "", problems);
      for (auto& p : problems) engine::Log::Warning("App services stand-in settings: " + p);
      settingsKnown = true;
    }
    return settings;
  }

  ~ServicesState() { Cancel(); }

  void Cancel() {
    std::vector<std::thread> join;
    {
      std::lock_guard lock(mutex);
      ++generation;
      // Moved out so the joins happen after unlocking: a woken thread must retake the mutex to
      // leave its wait, and joining under the lock would deadlock.
      join.swap(threads);
      cancelled.notify_all();
    }
    for (auto& t : join)
      if (t.joinable()) t.join();
  }
};

ServicesState& State() {
  static ServicesState state;
  return state;
}

}  // namespace

Task<DependencyStatus> App::CheckAndFixDependenciesAsync() {
  Task<DependencyStatus> task;
  ServicesState& st = State();
  std::lock_guard lock(st.mutex);
  ServicesSettings s = st.SettingsLocked();
  ++st.checks;
  ++st.pending;
  auto latency = std::chrono::milliseconds(std::uniform_int_distribution<int>(s.latencyMinMs, s.latencyMaxMs)(st.rng));
  const std::uint64_t generation = st.generation;
  st.threads.emplace_back([task, latency, generation, result = s.dependencyStatus, &st] {
    {
      std::unique_lock wait(st.mutex);
      const auto until = std::chrono::steady_clock::now() + latency;
      // True when the generation moved before the latency ran out; the task then stays incomplete
      // and its continuations do not run.
      if (st.cancelled.wait_until(wait, until, [&] { return st.generation != generation; })) return;
    }
    // Done without the lock, because continuations run here and may call functions that take the
    // same mutex.
    task.SetResult(result);
    std::lock_guard done(st.mutex);
    // After a cancel the count is left alone; Reset zeroes it once the threads are joined.
    if (st.generation == generation) --st.pending;
  });
  return task;
}

std::shared_ptr<App> App::DefaultInstance() {
  ServicesState& st = State();
  std::lock_guard lock(st.mutex);
  if (!st.defaultApp) st.defaultApp = std::make_shared<App>("[DEFAULT]");
  return st.defaultApp;
}

ServicesSettings ServicesSimulator::settings() {
  std::lock_guard lock(State().mutex);
  return State().SettingsLocked();
}

void ServicesSimulator::Configure(const ServicesSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
  State().settingsKnown = true;
}

void ServicesSimulator::Reset() {
  ServicesState& st = State();
  // Comes before the lock below because Cancel takes the mutex itself.
  st.Cancel();
  std::lock_guard lock(st.mutex);
  st.settingsKnown = false;
  st.checks = 0;
  st.pending = 0;
}

bool ServicesSimulator::Busy() {
  std::lock_guard lock(State().mutex);
  return State().pending > 0;
}

int ServicesSimulator::Checks() {
  std::lock_guard lock(State().mutex);
  return State().checks;
}

}  // namespace appservices
