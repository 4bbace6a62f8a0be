// The opening interstitial promised behind the loading screen.
#include <gtest/gtest.h>

#include <utility>

#include "AdsFixture.h"

using namespace ads_test;
using mobileads::Simulator;

namespace {

class Opening : public AdsTest {
 protected:
  // Journal of the two callbacks, with the game time of each.
  std::vector<std::pair<std::string, double>> calls;
  game::AdManager::Action Note(std::string what) {
    return [this, what = std::move(what)] { calls.emplace_back(what, engine::Time::time()); };
  }
};

}  // namespace

TEST_F(Opening, ShowsHalfASecondAfterTheShowStepAndRunsTheAfterStepOnClose) {
  auto* ads = AddAdManager();
  Boot(ads);
  manager->SpaceTimeInterstitialAd = 30;
  ads->PromiseShowInterstitialAd(Note("show"), Note("after"));
  EXPECT_TRUE(engine::Log::Contains("Promise show interstitial open Ad"));
  ASSERT_TRUE(FramesUntil([&] { return !calls.empty(); }, 10));
  EXPECT_EQ(calls[0].first, "show");
  EXPECT_FALSE(Simulator::ShownFullScreenAd());
  ASSERT_TRUE(FramesUntil([&] { return Simulator::ShownFullScreenAd().has_value(); }, 40));
  EXPECT_NEAR(engine::Time::time() - calls[0].second, 0.5, 0.041);
  EXPECT_TRUE(engine::Log::Contains("Showing interstitial open ad."));
  EXPECT_TRUE(manager->IsCaculateSpaceOpenAd);
  EXPECT_EQ(Simulator::ShownFullScreenAd()->adUnitId, kOpenUnit);
  ASSERT_TRUE(FramesUntil([&] { return calls.size() == 2; }, 50));
  EXPECT_EQ(calls[1].first, "after");
  EXPECT_EQ(manager->SpaceTimeInterstitialAd, 0);
  EXPECT_EQ(ads->interstitialOpenReloadCount(), 1) << "the opening unit is not reloaded after a success";

  // Used up and never reloaded: a later promise waits until it is cancelled.
  calls.clear();
  ads->PromiseShowInterstitialAd(Note("show"), Note("after"));
  Seconds(8);
  EXPECT_TRUE(calls.empty());
  ads->CancelPromiseInterstitialAd();
  Seconds(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ads->interstitialOpenReloadCount(), 1);
}

TEST_F(Opening, WaitsForTheAdAndCancelStopsTheWait) {
  ConfigureAds([](mobileads::SimSettings& s) { s.fill = mobileads::SimSettings::Fill::Never; });
  auto* ads = AddAdManager();
  ads->CancelPromiseInterstitialAd();  // none started: nothing happens
  Frames(2);
  ads->PromiseShowInterstitialAd(Note("show"), Note("after"));
  Seconds(10);
  EXPECT_TRUE(calls.empty());
  ads->CancelPromiseInterstitialAd();
  EXPECT_FALSE(Simulator::ShownFullScreenAd());
}

// A newer promise replaces the older: only its steps run.
TEST_F(Opening, NewerPromiseReplacesTheOlder) {
  auto* ads = AddAdManager();
  ads->PromiseShowInterstitialAd(Note("show 1"), Note("after 1"));
  ads->PromiseShowInterstitialAd(Note("show 2"), Note("after 2"));
  ASSERT_TRUE(FramesUntil([&] { return calls.size() == 2; }, 300));
  EXPECT_EQ(calls[0].first, "show 2");
  EXPECT_EQ(calls[1].first, "after 2");
}

// Shown but refused by the screen: the after step still runs, and the spacing starts over.
TEST_F(Opening, FailingToOpenRunsTheAfterStep) {
  ConfigureAds([](mobileads::SimSettings& s) { s.fullScreen = false; });
  auto* ads = AddAdManager();
  manager->SpaceTimeInterstitialAd = 30;
  ads->PromiseShowInterstitialAd(Note("show"), Note("after"));
  ASSERT_TRUE(FramesUntil([&] { return calls.size() == 2; }, 300));
  EXPECT_EQ(manager->SpaceTimeInterstitialAd, 0);
  EXPECT_EQ(Lines("Interstitial ad failed to open full screen content with error : ").size(), 1u);
}
