/*
 * Tests the simulated services behind App::CheckAndFixDependenciesAsync and the parser for their
 * settings. The simulator is static state shared by the whole process, so the fixture resets it
 * before configuring it and again at teardown; a test that wants another status or delay calls Use
 * before starting its check. Answers come back through a task's continuation, which the tests wait
 * for by polling with WaitFor. The parser tests pass text in directly, except the last, which goes
 * through the environment and a real directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "appservices/app.h"
#include "common/temp_dir.h"
#include "common/wait_for.h"
#include "engine/log.h"

using namespace appservices;

namespace {

using testing_support::WaitFor;

class DependencyCheck : public ::testing::Test {
 protected:
  void SetUp() override { Use(DependencyStatus::Available, 1); }
  void TearDown() override { ServicesSimulator::Reset(); }
  // Equal minimum and maximum latency make the delay fixed. The reset comes first so that the
  // count of checks starts again, which lets each pass of a loop expect exactly one.
  void Use(DependencyStatus status, int latencyMs) {
    ServicesSimulator::Reset();
    ServicesSettings s;
    s.dependencyStatus = status;
    s.latencyMinMs = s.latencyMaxMs = latencyMs;
    ServicesSimulator::Configure(s);
  }
};

}  // namespace

TEST_F(DependencyCheck, AnswersWithTheSetStatusOnAnotherThread) {
  for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableUpdating}) {
    SCOPED_TRACE(DependencyStatusName(status));
    // The 15 ms delay keeps the task pending long enough for the IsCompleted check right after the
    // call.
    Use(status, 15);
    std::atomic<bool> done{false};
    std::thread::id on;
    // Starts as a status that neither pass configures, so a continuation that stored nothing could
    // not pass the comparison.
    DependencyStatus got = DependencyStatus::UnavailableOther;
    std::mutex m;
    auto task = App::CheckAndFixDependenciesAsync();
    EXPECT_FALSE(task.IsCompleted());
    task.ContinueWith([&](const Task<DependencyStatus>& t) {
      std::lock_guard lock(m);
      on = std::this_thread::get_id();
      got = t.Result();
      done = true;
    });
    ASSERT_TRUE(WaitFor([&] { return done.load(); }));
    // The continuation sets done while it still holds the mutex, so taking the mutex here waits
    // until it has finished with these locals.
    std::lock_guard lock(m);
    EXPECT_NE(on, std::this_thread::get_id());
    EXPECT_EQ(got, status);
    EXPECT_EQ(ServicesSimulator::Checks(), 1);
  }
}

TEST_F(DependencyCheck, ContinuationOnACompletedTaskRunsAtOnce) {
  auto task = App::CheckAndFixDependenciesAsync();
  ASSERT_TRUE(WaitFor([&] { return task.IsCompleted(); }));
  bool ran = false;
  // A plain bool without a wait is enough only because the continuation runs before ContinueWith
  // returns.
  task.ContinueWith([&](const Task<DependencyStatus>&) { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(App::DefaultInstance(), App::DefaultInstance());
}

TEST_F(DependencyCheck, ResetCancelsAPendingCheckPromptly) {
  // A reset that sat out the 5000 ms latency would overrun the one-second limit below.
  Use(DependencyStatus::Available, 5000);
  auto task = App::CheckAndFixDependenciesAsync();
  auto started = std::chrono::steady_clock::now();
  ServicesSimulator::Reset();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_FALSE(task.IsCompleted());
}

TEST(ServicesSettingsParse, FileThenVariable) {
  std::vector<std::string> problems;
  auto s = ServicesSettings::Parse(R"({"dependency-status": "missing", "latency-ms": [5, 9]})", "", problems);
  EXPECT_EQ(s.dependencyStatus, DependencyStatus::UnavailableMissing);
  EXPECT_EQ(s.latencyMinMs, 5);
  EXPECT_EQ(s.latencyMaxMs, 9);
  EXPECT_TRUE(problems.empty());

  s = ServicesSettings::Parse(R"({"dependency-status": "missing"})", "dependency-status=update-required", problems);
  EXPECT_EQ(s.dependencyStatus, DependencyStatus::UnavailableUpdaterequired);

  // One problem each for the file text, the unknown status, the reversed range 9-1 and the unknown
  // key speed.
  s = ServicesSettings::Parse("not json", "dependency-status=broken,latency-ms=9-1,speed=2", problems);
  EXPECT_EQ(s.dependencyStatus, DependencyStatus::Available);
  EXPECT_EQ(s.latencyMinMs, ServicesSettings{}.latencyMinMs);
  EXPECT_EQ(problems.size(), 4u);
}

// A FIFO in the settings file's place used to block the first check until something wrote to
// it; it is now passed over with one warning.
TEST(ServicesSettingsParse, AFifoInTheFilesPlaceIsNotRead) {
  testing_support::TempDir dir;
  const std::string path = dir.str() + "/app-services.json";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const char* old = std::getenv("RY_CONFIG_DIR");
  // Copied because setenv may invalidate the pointer from getenv; old itself then only tells
  // whether the variable was set.
  const std::string saved = old ? old : "";
  ::setenv("RY_CONFIG_DIR", dir.str().c_str(), 1);
  ::unsetenv("RY_APP_SERVICES");
  engine::Log::Clear();
  ServicesSimulator::Reset();
  EXPECT_EQ(ServicesSimulator::settings().dependencyStatus, DependencyStatus::Available);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(engine::Log::Contains(path));
  if (old)
    ::setenv("RY_CONFIG_DIR", saved.c_str(), 1);
  else
    ::unsetenv("RY_CONFIG_DIR");
  // Runs after the variable is put back, so settings taken from the temporary directory do not
  // linger.
  ServicesSimulator::Reset();
}
