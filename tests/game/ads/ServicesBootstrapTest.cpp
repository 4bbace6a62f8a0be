#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/ServicesBootstrap.h"
#include "appservices/app.h"

using namespace ads_test;
using appservices::DependencyStatus;

namespace {

class Bootstrap : public AdsTest {
 protected:
  game::ServicesBootstrap* Start(DependencyStatus status, int latencyMs) {
    appservices::ServicesSettings s;
    s.dependencyStatus = status;
    s.latencyMinMs = s.latencyMaxMs = latencyMs;
    appservices::ServicesSimulator::Configure(s);
    return ctx.CreateObject("ServicesBootstrap")->AddComponent<game::ServicesBootstrap>();
  }
};

}  // namespace

TEST_F(Bootstrap, AvailableKeepsTheAppAndReportsAfterASecond) {
  auto* boot = Start(DependencyStatus::Available, 0);
  ASSERT_TRUE(FramesUntil([&] { return boot->defaultApp() != nullptr; }, 20));
  EXPECT_FALSE(manager->IsServices);
  ASSERT_TRUE(FramesUntil([&] { return manager->IsServices; }, 100));
  EXPECT_NEAR(engine::Time::time(), 1.0, 0.05);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(Bootstrap, UnavailableLogsTheStatus) {
  auto* boot = Start(DependencyStatus::UnavailableMissing, 0);
  ASSERT_TRUE(FramesUntil([&] { return manager->IsServices; }, 100));
  EXPECT_FALSE(boot->defaultApp());
  auto errors = Lines("UnavailableMissing");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
}

// A slow check does not hold the loading screen: the flag is set after one second anyway, and
// the answer, when it comes, is still handled.
TEST_F(Bootstrap, SlowCheckDoesNotDelayTheReport) {
  auto* boot = Start(DependencyStatus::Available, 400);
  ctx.RunFrames(55, 0.02f);  // far faster than real time: the check has not answered
  EXPECT_TRUE(manager->IsServices);
  EXPECT_FALSE(boot->defaultApp());
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!boot->defaultApp() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ctx.Step(0.02f);
  }
  EXPECT_TRUE(boot->defaultApp());
}
