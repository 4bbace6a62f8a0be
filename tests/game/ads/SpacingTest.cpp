// Interstitial spacing and the app-open quiet period, against the stand-in.
#include <gtest/gtest.h>

#include "AdsFixture.h"

using namespace ads_test;
using game::AdState;

namespace {

// Starts each test with a booted manager that holds a loaded interstitial, a reset spacing counter
// and an empty log.
class Spacing : public AdsTest {
 protected:
  game::AdManager* ads = nullptr;
  void SetUp() override {
    AdsTest::SetUp();
    ads = AddAdManager();
    Boot(ads);
    ASSERT_EQ(ads->InterAdState, AdState::Ready);
    manager->ResetSpaceTimeInterstitalAd();
    // Boot and the reset write lines of their own, which would upset the tests that count entries
    // or expect none.
    engine::Log::Clear();
  }
};

}  // namespace

TEST_F(Spacing, SixtySecondsOfPlayBeforeASpacedInterstitial) {
  // The spacing counter advances only while this flag is set; HomeScreenTimeDoesNotCount covers
  // the other case.
  manager->IsCaculateSpaceInterstitialAd = true;
  Seconds(59.9f);
  int after = 0;
  ads->ShowInterstitialAdWithSpaceTime([&] { ++after; });
  EXPECT_EQ(after, 1) << "a refused request runs its callback at once";
  ASSERT_EQ(Lines("Space interstitial ad not enough. ").size(), 1u);
  // rfind with position 0 tests for a prefix. The line ends with the counter's value, so "59."
  // shows how much play time was counted.
  EXPECT_EQ(Lines("Space interstitial ad not enough. ")[0].rfind("Space interstitial ad not enough. 59.", 0), 0u);
  EXPECT_FALSE(mobileads::Simulator::ShownFullScreenAd());

  // 59.9 + 0.2 = 60.1 seconds, just past the limit of sixty.
  Seconds(0.2f);
  ads->ShowInterstitialAdWithSpaceTime([&] { ++after; });
  EXPECT_TRUE(engine::Log::Contains("Showing interstitial ad."));
  EXPECT_TRUE(manager->IsCaculateSpaceOpenAd);
  EXPECT_EQ(after, 1) << "the callback waits for the ad to close";
  ASSERT_TRUE(FramesUntil([&] { return after == 2; }, 200));
  EXPECT_TRUE(engine::Log::Contains("Interstitial ad full screen content closed."));
  EXPECT_EQ(ads->InterAdState, AdState::NotAvailable);
  // Not compared with exactly zero, because the flag is still set and the counter may have
  // advanced again since the reset.
  EXPECT_LT(manager->SpaceTimeInterstitialAd, 1.0f) << "closing resets the spacing";
  EXPECT_TRUE(engine::Log::Contains("Reset space time interstital ad"));
}

TEST_F(Spacing, HomeScreenTimeDoesNotCount) {
  manager->IsCaculateSpaceInterstitialAd = false;  // the home screen
  // Seventy seconds would be enough if they counted, so the refusal below comes from the flag
  // alone.
  Seconds(70);
  ads->ShowInterstitialAdWithSpaceTime();
  EXPECT_FALSE(mobileads::Simulator::ShownFullScreenAd());
  EXPECT_EQ(Lines("Space interstitial ad not enough. 0").size(), 1u);
}

TEST_F(Spacing, FailingToOpenResetsTheSpacingAndRunsTheCallback) {
  // Copies the current settings and changes one of them. The ad loaded in SetUp is kept, and only
  // opening it fails.
  mobileads::SimSettings s = mobileads::Simulator::settings();
  s.fullScreen = false;
  mobileads::Simulator::Configure(s);
  // Set directly to a value past the sixty second limit, which saves playing out the wait.
  manager->SpaceTimeInterstitialAd = 61;
  int after = 0;
  ads->ShowInterstitialAdWithSpaceTime([&] { ++after; });
  ASSERT_TRUE(FramesUntil([&] { return after == 1; }, 50));
  EXPECT_EQ(manager->SpaceTimeInterstitialAd, 0);
  EXPECT_EQ(ads->InterAdState, AdState::NotAvailable);
  auto errors = Lines("Interstitial ad failed to open full screen content with error : ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("switched off"), std::string::npos);
}

TEST_F(Spacing, NotReadyKeepsTheCounterSoTheNextRequestTriesAgain) {
  // Use up the loaded ad, so none is held that can be shown.
  ads->ShowInterstitialAd();
  ASSERT_TRUE(FramesUntil([&] { return !mobileads::Simulator::ShownFullScreenAd(); }, 50));
  // Set after the first ad has closed, since closing resets the counter to zero.
  manager->SpaceTimeInterstitialAd = 61;
  engine::Log::Clear();
  int after = 0;
  ads->ShowInterstitialAdWithSpaceTime([&] { ++after; });
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(engine::Log::Contains("Interstitial ad is not ready yet."));
  // A request that passes the spacing check but finds no ad leaves the counter alone, so the
  // player need not wait another sixty seconds.
  EXPECT_EQ(manager->SpaceTimeInterstitialAd, 61);
}

TEST_F(Spacing, AppOpenAdsWaitOutTheQuietPeriodAfterAnInterstitial) {
  ASSERT_EQ(ads->OpenAdState, AdState::Ready);
  ads->ShowInterstitialAd();
  ASSERT_TRUE(manager->IsCaculateSpaceOpenAd);
  // The quiet period runs from the showing of the interstitial and lasts ten seconds: at 9.8 it
  // still holds, and at 9.8 + 0.4 = 10.2 it is over.
  Seconds(9.8f);
  // Drops the lines logged by the interstitial itself, so that an empty log speaks for
  // CheckingOpenAd alone.
  engine::Log::Clear();
  ads->CheckingOpenAd();
  EXPECT_TRUE(engine::Log::Entries().empty()) << "nothing is logged during the quiet period";
  EXPECT_FALSE(mobileads::Simulator::ShownFullScreenAd());

  Seconds(0.4f);
  EXPECT_FALSE(manager->IsCaculateSpaceOpenAd);
  ads->CheckingOpenAd();
  EXPECT_TRUE(engine::Log::Contains("Checking Open Ad ------------------------------------------------"));
  EXPECT_TRUE(engine::Log::Contains("Showing app open ad."));
  ASSERT_TRUE(mobileads::Simulator::ShownFullScreenAd());
  EXPECT_EQ(mobileads::Simulator::ShownFullScreenAd()->format, mobileads::AdFormat::AppOpen);
  EXPECT_FALSE(manager->IsCaculateSpaceOpenAd) << "an app-open ad starts no quiet period";
}

// The Manager asks for an app-open ad on resume only once loading is over.
TEST_F(Spacing, ResumeAsksForAnAppOpenAdOnlyAfterLoading) {
  // A resume at 3 is ignored and one at 16 is accepted.
  manager->LoadingTime = 3;
  ctx.NotifyApplicationPause(false);
  EXPECT_FALSE(engine::Log::Contains("Checking Open Ad"));
  manager->LoadingTime = 16;
  // Pausing must not ask for an ad even when loading is over; the resume that follows does.
  ctx.NotifyApplicationPause(true);
  EXPECT_FALSE(engine::Log::Contains("Checking Open Ad"));
  ctx.NotifyApplicationPause(false);
  EXPECT_TRUE(engine::Log::Contains("Showing app open ad."));
}

TEST_F(Spacing, RewardedAdRewardsOrStaysSilent) {
  ASSERT_EQ(ads->RewardAdState, AdState::Ready);
  ads->ShowRewardedAd();
  ASSERT_TRUE(FramesUntil([&] { return ads->RewardAdState == AdState::NotAvailable; }, 100));
  std::size_t reward = IndexOf("Rewarded ad rewarded the user. Type: coins, amount: 10.");
  std::size_t closed = IndexOf("Rewarded ad full screen content closed.");
  EXPECT_LT(reward, closed);
  // Together with the check above this gives reward < closed < number of entries, so an index past
  // the end of the log fails too.
  EXPECT_LT(closed, engine::Log::Entries().size());
  engine::Log::Clear();
  ads->ShowRewardedAd();  // used: silently ignored
  Frames(3);
  EXPECT_TRUE(engine::Log::Entries().empty());
}
