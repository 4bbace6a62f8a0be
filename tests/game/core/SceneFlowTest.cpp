#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/LoadingCanvas.h"
#include "core/Manager.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"

namespace {

using game::LoadingCanvas;
using game::Manager;

constexpr float kDt = 0.02f;

// Boots the real scenes of the data folder: Loading, Init, Ingame.
class SceneFlowTest : public core_test::CoreUiTest {
 protected:
  void Boot() {
    ASSERT_TRUE(ctx.scenes().LoadNow(0));
    manager = Manager::Instance();
    ASSERT_NE(manager, nullptr);
    canvas = manager->loadingScreen();
    ASSERT_NE(canvas, nullptr);
  }
  // Steps until `done` holds or `seconds` of game time have passed; the time it took.
  template <class F>
  float RunUntil(F done, float seconds) {
    float t = 0;
    while (!done() && t < seconds) {
      ctx.Step(kDt);
      t += kDt;
    }
    return t;
  }
  bool ScreenClosed() const { return !canvas->gameObject().activeSelf(); }
  void InstallAds() {
    auto& links = game::CoreLinks::Get();
    links.AdsPresent = links.ServicesPresent = true;
    links.PromiseShowInterstitialAd = [this](game::CoreLinks::Action show, game::CoreLinks::Action after) {
      showAd = std::move(show);
      afterAd = std::move(after);
    };
    links.CancelPromiseInterstitialAd = [this] { ++cancels; };
    links.CheckingOpenAd = [this] { ++openAdChecks; };
  }

  Manager* manager = nullptr;
  LoadingCanvas* canvas = nullptr;
  game::CoreLinks::Action showAd, afterAd;
  int cancels = 0;
  int openAdChecks = 0;
};

TEST_F(SceneFlowTest, BootsThroughAllThreeScenesAndClosesTheScreenOnTime) {
  Boot();
  EXPECT_EQ(ctx.scenes().activeScene().name, "Loading");
  ctx.Step(kDt);
  EXPECT_TRUE(manager->IsLoading);
  EXPECT_EQ(ctx.scenes().activeScene().name, "Init");
  ctx.Step(kDt);
  EXPECT_EQ(ctx.scenes().activeScene().name, "Ingame");
  EXPECT_EQ(Manager::Instance(), manager);  // survived both loads
  ASSERT_NE(game::GameManager::Instance(), nullptr);

  // The bar fills to 0.8 over 10 s, whatever else is ready.
  ctx.RunFrames(250, kDt);  // about 5 s
  EXPECT_NEAR(canvas->fillAmount(), 0.4f, 0.02f);
  EXPECT_TRUE(manager->IsIngame);
  EXPECT_GE(manager->LoadingTime, 15);  // no ad manager: the ad step ended at once
  EXPECT_FALSE(ScreenClosed());

  float t = RunUntil([&] { return ScreenClosed(); }, 20);
  EXPECT_NEAR(5 + t, 10.9f, 0.15f);  // 10 s, the waits, 0.3 s to full, 0.5 s fade
  EXPECT_FLOAT_EQ(canvas->fillAmount(), 1);
  EXPECT_FLOAT_EQ(canvas->alpha(), 0);
  EXPECT_FALSE(manager->IsLoading);
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(SceneFlowTest, WithoutTheOpeningAdTheScreenWaitsForEveryServiceThenClosesAndCancelsTheAd) {
  InstallAds();
  Boot();
  float t = RunUntil([&] { return ScreenClosed(); }, 30);
  EXPECT_FALSE(ScreenClosed());  // neither the ads nor the services reported
  EXPECT_GE(t, 30);
  EXPECT_NEAR(canvas->fillAmount(), 0.8f, 1e-4f);
  EXPECT_GT(manager->LoadingTime, 15);  // loading time is over, the waits are not
  ASSERT_TRUE(afterAd);                 // the ad step was asked and never ended

  manager->IsAds = true;
  ctx.RunFrames(100, kDt);
  EXPECT_FALSE(ScreenClosed());
  manager->IsServices = true;
  t = RunUntil([&] { return ScreenClosed(); }, 5);
  EXPECT_NEAR(t, 0.9f, 0.15f);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(manager->IsLoading);
}

TEST_F(SceneFlowTest, TheOpeningAdCompletesTheBarFromWhereverItIs) {
  InstallAds();
  Boot();
  ctx.RunFrames(150, kDt);  // 3 s in: bar near 0.24
  ASSERT_TRUE(showAd);
  float before = canvas->fillAmount();
  EXPECT_NEAR(before, 0.24f, 0.02f);
  showAd();  // the ad is about to show
  ctx.RunFrames(8, kDt);
  EXPECT_GT(canvas->fillAmount(), before + 0.2f);
  float t = RunUntil([&] { return ScreenClosed(); }, 5);
  EXPECT_NEAR(0.16f + t, 0.84f, 0.1f);  // 0.3 s to full, a frame, 0.5 s fade
  EXPECT_FLOAT_EQ(canvas->fillAmount(), 1);
  EXPECT_EQ(cancels, 0);  // completion does not cancel: the ad is showing
  // The boot sequence was stopped: the bar does not fall back to the 0.8 fill.
  ctx.RunFrames(600, kDt);
  EXPECT_FLOAT_EQ(canvas->fillAmount(), 1);
}

TEST_F(SceneFlowTest, AResumeAsksForAnAppOpenAdOnlyOnceLoadingIsOver) {
  InstallAds();
  Boot();
  ctx.RunFrames(100, kDt);
  ctx.NotifyApplicationPause(true);
  ctx.NotifyApplicationPause(false);
  EXPECT_EQ(openAdChecks, 0);
  ctx.RunFrames(700, kDt);  // loading time runs out at 15 s
  ctx.NotifyApplicationPause(true);
  EXPECT_EQ(openAdChecks, 0);
  ctx.NotifyApplicationPause(false);
  EXPECT_EQ(openAdChecks, 1);
}

TEST_F(SceneFlowTest, InterstitialSpacingCountsPlayTimeOnly) {
  Boot();
  ctx.RunFrames(3, kDt);
  game::GameManager* gm = game::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  manager->ResetSpaceTimeInterstitalAd();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Reset space time interstital ad"));

  ctx.RunFrames(2000, kDt);  // 40 s on the home screen: not counted
  EXPECT_FLOAT_EQ(manager->SpaceTimeInterstitialAd, 0);

  gm->State = game::Gameplay::Ingame;
  ctx.RunFrames(1500, kDt);           // 30 s of play
  gm->State = game::Gameplay::Spawn;  // another play mode still counts
  ctx.RunFrames(1450, kDt);
  EXPECT_NEAR(manager->SpaceTimeInterstitialAd, 59, 0.05f);
  EXPECT_FALSE(manager->IsCanShowInterstitialAdWithTime());
  gm->State = game::Gameplay::None;
  ctx.RunFrames(500, kDt);
  EXPECT_FALSE(manager->IsCanShowInterstitialAdWithTime());
  gm->State = game::Gameplay::Ingame;
  ctx.RunFrames(55, kDt);
  EXPECT_TRUE(manager->IsCanShowInterstitialAdWithTime());
  manager->ResetSpaceTimeInterstitalAd();
  EXPECT_FALSE(manager->IsCanShowInterstitialAdWithTime());
}

TEST_F(SceneFlowTest, TheAppOpenQuietPeriodEndsAfterTenSeconds) {
  Boot();
  manager->IsCaculateSpaceOpenAd = true;
  ctx.RunFrames(495, kDt);  // 9.9 s
  EXPECT_TRUE(manager->IsSpaceOpenAd());
  ctx.RunFrames(10, kDt);
  EXPECT_FALSE(manager->IsSpaceOpenAd());
  EXPECT_FLOAT_EQ(manager->SpaceOpenAd, 0);
}

TEST_F(SceneFlowTest, ResetRunsTheBootAgainWithoutASecondManager) {
  Boot();
  RunUntil([&] { return ScreenClosed(); }, 20);
  ASSERT_TRUE(ScreenClosed());
  manager->SpaceTimeInterstitialAd = 33;

  game::GameManager::Instance()->ResetGame();
  ctx.Step(kDt);
  EXPECT_EQ(ctx.scenes().activeScene().name, "Loading");
  EXPECT_EQ(Manager::Instance(), manager);
  EXPECT_EQ(manager->SpaceTimeInterstitialAd, 33);
  EXPECT_TRUE(manager->IsLoading);
  EXPECT_FALSE(ScreenClosed());  // the screen is back over the reload

  ctx.RunFrames(3, kDt);
  EXPECT_EQ(ctx.scenes().activeScene().name, "Ingame");
  int managers = 0;
  for (engine::GameObject* o : ctx.Objects())
    if (o && o->GetComponent<Manager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_NE(game::GameManager::Instance(), nullptr);
  float t = RunUntil([&] { return ScreenClosed(); }, 5);
  EXPECT_LT(t, 2.0f);
  EXPECT_FALSE(manager->IsLoading);
}

}  // namespace

namespace {

// A run without the interface and tween systems (a tool, a test of another subsystem): the
// screen still fades over the same half second.
class SceneFlowWithoutTweens : public core_test::CoreTest {};

TEST_F(SceneFlowWithoutTweens, TheScreenFadesOnItsOwn) {
  ASSERT_TRUE(ctx.scenes().LoadNow(0));
  game::LoadingCanvas* canvas = game::Manager::Instance()->loadingScreen();
  ASSERT_NE(canvas, nullptr);
  float t = 0;
  bool halfFaded = false;
  while (canvas->gameObject().activeSelf() && t < 20) {
    ctx.Step(kDt);
    t += kDt;
    halfFaded = halfFaded || (canvas->alpha() > 0.3f && canvas->alpha() < 0.7f);
  }
  EXPECT_NEAR(t, 10.9f, 0.15f);
  EXPECT_TRUE(halfFaded);
  EXPECT_FLOAT_EQ(canvas->alpha(), 0);
  EXPECT_EQ(Errors(), 0u);
}

}  // namespace
