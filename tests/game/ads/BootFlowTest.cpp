// The whole boot on the real scenes, with the ad manager and the services bootstrap in the
// loading scene, against the stand-ins set to fill and to never fill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AdsFixture.h"
#include "Engine.h"
#include "Registration.h"
#include "common/temp_dir.h"
#include "core/GameManager.h"
#include "core/LoadingCanvas.h"
#include "engine/application.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/scene_manager.h"

using namespace ads_test;
using mobileads::Simulator;

namespace {

constexpr const char* kOpenUnit = "test/opening-interstitial";

// The game's scenes, with the two ad services in the loading scene (added here while the scene
// data does not carry them).
std::string ScenesWithAds(const testing_support::TempDir& dir) {
  namespace fs = std::filesystem;
  // The whole data folder (the play scene uses templates and tables), then our loading scene.
  fs::copy(engine::Application::dataPath(), dir.path(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path source = fs::path(engine::Application::dataPath()) / "scenes";
  engine::Json loading;
  std::string error;
  EXPECT_TRUE(engine::Loader::ReadJsonFile((source / "Loading.json").string(), loading, error)) << error;
  // The opening unit gets a name of its own, so its requests can be counted apart.
  bool hasAds = false;
  for (auto& o : loading["objects"])
    if (o.contains("components"))
      for (auto& c : o["components"])
        if (c["type"] == "AdManager") {
          c["_adUnitInterOpenId"] = kOpenUnit;
          hasAds = true;
        }
  if (!hasAds) {
    loading["objects"].push_back(engine::Json::parse(R"({"name": "AdManager", "components": [{"type": "AdManager",
        "_adUnitInterOpenId": "test/opening-interstitial", "_testDeviceId": "0123456789ABCDEF0123456789ABCDEF"}]})"));
    loading["objects"].push_back(
        engine::Json::parse(R"({"name": "ServicesBootstrap", "components": [{"type": "ServicesBootstrap"}]})"));
  }
  std::ofstream(dir.path() / "scenes" / "Loading.json") << loading.dump(2);
  return dir.str();
}

class BootFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "scenes");
    mobileads::Simulator::Reset();
    appservices::ServicesSimulator::Reset();
    appservices::ServicesSettings services;
    services.latencyMinMs = services.latencyMaxMs = 0;
    appservices::ServicesSimulator::Configure(services);
    app::RegisterAll();  // the real scenes use every type of this build
    game::CoreLinks::Reset();
    game::RegisterCore();
    game::RegisterAds();
    engine::Log::Clear();
  }
  void TearDown() override {
    ctx.reset();
    mobileads::Simulator::Reset();
    appservices::ServicesSimulator::Reset();
    game::CoreLinks::Reset();
  }
  void Start(mobileads::SimSettings::Fill fill) {
    mobileads::SimSettings s;
    s.fill = fill;
    s.latencyMinMs = s.latencyMaxMs = 0;
    s.fullScreenSeconds = 0.05f;
    mobileads::Simulator::Configure(s);
    engine::ContextOptions options;
    options.dataDir = ScenesWithAds(dir);
    ctx = std::make_unique<engine::Context>(options);
    app::Options headless;  // the engine as a headless run of the game has it
    headless.headless = true;
    app::InstallEngine(*ctx, headless);
    ASSERT_TRUE(ctx->scenes().LoadNow(0));
    manager = game::Manager::Instance();
    ASSERT_TRUE(manager && manager->loadingScreen());
  }
  void Frame() {
    WaitFor([] { return !appservices::ServicesSimulator::Busy(); }, std::chrono::milliseconds(20));
    ctx->Step(0.02f);
  }
  bool ScreenClosed() const { return !manager->loadingScreen()->gameObject().activeSelf(); }
  // Error lines, except those that contain `allowed` (when given).
  static std::vector<std::string> ErrorsExcept(const std::string& allowed = "") {
    std::vector<std::string> out;
    for (auto& e : engine::Log::Entries())
      if (e.level == engine::LogLevel::Error && (allowed.empty() || e.text.find(allowed) == std::string::npos))
        out.push_back(e.text);
    return out;
  }

  testing_support::TempDir dir;
  std::unique_ptr<engine::Context> ctx;
  game::Manager* manager = nullptr;
};

}  // namespace

TEST_F(BootFlow, LoadingScreenClosesBehindTheOpeningInterstitial) {
  Start(mobileads::SimSettings::Fill::Always);
  bool closingWhenShown = false;
  double shownAt = -1;
  std::string shownUnit;
  for (int i = 0; i < 1500 && !ScreenClosed(); ++i) {
    Frame();
    if (shownAt < 0 && Simulator::ShownFullScreenAd()) {
      shownAt = engine::Time::time();
      shownUnit = Simulator::ShownFullScreenAd()->adUnitId;
      closingWhenShown = !manager->IsLoading;
    }
  }
  ASSERT_TRUE(ScreenClosed());
  ASSERT_GE(shownAt, 0) << "the opening interstitial was never shown";
  EXPECT_TRUE(closingWhenShown) << "the screen was still loading when the ad came up";
  EXPECT_LT(shownAt, 3.0) << "the ad, not the 15 s loading time, ended the wait";
  EXPECT_EQ(shownUnit, kOpenUnit);
  EXPECT_EQ(ctx->scenes().activeScene().name, "Ingame");
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_GE(manager->LoadingTime, 15) << "the ad's close ended the loading wait";
  EXPECT_TRUE(ErrorsExcept().empty()) << ErrorsExcept()[0];
}

TEST_F(BootFlow, NeverFillClosesOnceTheLoadingTimeRunsOut) {
  Start(mobileads::SimSettings::Fill::Never);
  int frames = 0;
  for (; frames < 1500 && !ScreenClosed(); ++frames) Frame();
  ASSERT_TRUE(ScreenClosed());
  EXPECT_NEAR(frames * 0.02, 15.8, 0.2);  // 15 s, 0.3 s to full, 0.5 s fade
  EXPECT_FALSE(Simulator::ShownFullScreenAd());
  EXPECT_EQ(ctx->scenes().activeScene().name, "Ingame");
  EXPECT_EQ(Simulator::LoadRequests(kOpenUnit), 5);
  auto others = ErrorsExcept("failed to load an ad with error : Code: 3, Message: No fill.");
  EXPECT_TRUE(others.empty()) << others[0];
  // The promise was cancelled with the screen: no late opening ad.
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_FALSE(Simulator::ShownFullScreenAd());
}
