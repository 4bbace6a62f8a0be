// The ad manager's start and its 5 s reload beat, with the stand-in set to each fill.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "mobileads/mobile_ads.h"

using namespace ads_test;
using game::AdState;
using mobileads::AdFormat;
using mobileads::Simulator;

namespace {
// Adds nothing to the shared fixture and exists to give these tests their suite name.
class StartAndReload : public AdsTest {};
}  // namespace

TEST_F(StartAndReload, StartInitialisesThenLoadsEveryFormat) {
  // The id is 32 upper-case hexadecimal digits, the form the manager accepts, so it must turn up
  // unchanged in the request configuration below.
  auto* ads = AddAdManager([](game::AdManager& a) { a._testDeviceId = "0123456789ABCDEF0123456789ABCDEF"; });
  ASSERT_TRUE(FramesUntil([&] { return ads->initialized(); }, 100));
  EXPECT_TRUE(engine::Log::Contains("Adapter: StandInAdapter is initialized."));
  EXPECT_TRUE(engine::Log::Contains("Adapter: StandInMediationAdapter not ready."));
  EXPECT_EQ(mobileads::MobileAds::GetRequestConfiguration().TestDeviceIds,
            std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
  ASSERT_TRUE(FramesUntil([&] { return manager->IsAds; }, 100));
  // Taken before Boot lets more game time pass, so it stays close to the moment the flag was
  // raised.
  const double isAdsAt = engine::Time::time();
  Boot(ads);
  EXPECT_EQ(ads->BannerAdState, AdState::Ready);
  EXPECT_EQ(ads->InterAdState, AdState::Ready);
  EXPECT_EQ(ads->RewardAdState, AdState::Ready);
  EXPECT_EQ(ads->OpenAdState, AdState::Ready);
  EXPECT_TRUE(ads->holdsOpeningInterstitial());
  EXPECT_TRUE(ads->IsAdAvailable());
  EXPECT_GE(isAdsAt, 1.0) << "the first ads are flagged a second after the first requests";
  // Banner and opening interstitial first, the other three after the second.
  EXPECT_LT(IndexOf("Loading banner ad."), IndexOf("Loading the rewarded ad."));
  // With the check above, this gives the order banner, rewarded, app-open by first appearance in
  // the log.
  EXPECT_LT(IndexOf("Loading the rewarded ad."), IndexOf("Loading the app open ad."));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(StartAndReload, MalformedTestDeviceIdIsReportedAndNotUsed) {
  AddAdManager([](game::AdManager& a) { a._testDeviceId = "not-a-device"; });
  // A bad id does not stop the start: the flag is still raised, and the id is reported and left
  // out of the configuration.
  ASSERT_TRUE(FramesUntil([&] { return manager->IsAds; }, 200));
  EXPECT_TRUE(engine::Log::Contains("'not-a-device' is not 32 upper-case hexadecimal digits"));
  EXPECT_TRUE(mobileads::MobileAds::GetRequestConfiguration().TestDeviceIds.empty());
}

// With nothing filling, the beat requests the four formats again every 5 s, in the order
// banner, play interstitial, rewarded, app-open; the opening interstitial is not part of it.
TEST_F(StartAndReload, ReloadBeatOrderAndPeriod) {
  ConfigureAds([](mobileads::SimSettings& s) { s.fill = mobileads::SimSettings::Fill::Never; });
  auto* ads = AddAdManager();
  Boot(ads);
  EXPECT_EQ(ads->BannerAdState, AdState::NotAvailable);
  const int before = Simulator::LoadRequests(AdFormat::Banner);
  // Removes the lines of the first requests, so that IndexOf finds the banner line of the beat.
  engine::Log::Clear();
  // A frame is 0.02 s, so 400 frames give the beat up to 8 s to arrive. If it never came, the log
  // would hold no banner line and the checks below would fail.
  FramesUntil([&] { return Simulator::LoadRequests(AdFormat::Banner) > before; }, 400);
  const double firstBeat = engine::Time::time();
  EXPECT_GT(firstBeat, 5.0);
  // The opening unit's retries log the same line as the play interstitial; the beat's four
  // lines follow one another.
  const std::size_t banner = IndexOf("Loading banner ad.");
  // Guards the three look-ups below, which read up to banner + 3.
  ASSERT_LT(banner + 3, engine::Log::Entries().size());
  auto entries = engine::Log::Entries();
  EXPECT_EQ(entries[banner + 1].text, "Loading the interstitial ad.");
  EXPECT_EQ(entries[banner + 2].text, "Loading the rewarded ad.");
  EXPECT_EQ(entries[banner + 3].text, "Loading the app open ad.");

  Frames(10);
  const int bannerRequests = Simulator::LoadRequests(AdFormat::Banner);
  FramesUntil([&] { return Simulator::LoadRequests(AdFormat::Banner) > bannerRequests; }, 400);
  // The period is 5 s plus one frame, 251 frames of 0.02 s. The tolerance allows two frames either
  // way.
  EXPECT_NEAR(engine::Time::time() - firstBeat, 5.02, 0.05);
}

TEST_F(StartAndReload, ReloadNeverTouchesLoadingOrReady) {
  ConfigureAds([](mobileads::SimSettings& s) { s.fill = mobileads::SimSettings::Fill::Never; });
  auto* ads = AddAdManager();
  Boot(ads);
  // The two states are forced by hand, with no request or ad behind them. Banner and app-open stay
  // NotAvailable and serve as the comparison: they must be requested once more while the forced
  // ones are not.
  ads->InterAdState = AdState::Loading;
  ads->RewardAdState = AdState::Ready;
  // Counted by ad unit and not by format, because the opening interstitial retries on its own and
  // would otherwise be mixed in.
  const int inter = Simulator::LoadRequests(ads->_adUnitInterId);
  const int reward = Simulator::LoadRequests(AdFormat::Rewarded);
  const int banner = Simulator::LoadRequests(AdFormat::Banner);
  const int open = Simulator::LoadRequests(AdFormat::AppOpen);
  // Longer than the period of about 5.02 s, so a beat falls within it.
  Seconds(5.2f);
  EXPECT_EQ(Simulator::LoadRequests(ads->_adUnitInterId), inter);
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::Rewarded), reward);
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::Banner), banner + 1);
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::AppOpen), open + 1);
  EXPECT_EQ(ads->InterAdState, AdState::Loading);
  EXPECT_EQ(ads->RewardAdState, AdState::Ready);
}

// The first requests fail and every format recovers on the beat.
TEST_F(StartAndReload, FailuresRecoverOnTheBeat) {
  ConfigureAds([](mobileads::SimSettings& s) {
    s.fill = mobileads::SimSettings::Fill::FailFirst;
    // Five is one failure for each first request: banner, opening interstitial, play interstitial,
    // rewarded and app-open.
    s.failFirst = 5;
  });
  auto* ads = AddAdManager();
  Boot(ads);
  EXPECT_EQ(Lines("failed to load an ad with error : ").size(), 5u);
  // Covers one beat and leaves time for the answers to arrive.
  Seconds(6);
  EXPECT_EQ(ads->BannerAdState, AdState::Ready);
  EXPECT_EQ(ads->InterAdState, AdState::Ready);
  EXPECT_EQ(ads->RewardAdState, AdState::Ready);
  EXPECT_EQ(ads->OpenAdState, AdState::Ready);
  // The beat does not request this one; it recovers through its own retry about a second after the
  // failure.
  EXPECT_TRUE(ads->holdsOpeningInterstitial());
}

TEST_F(StartAndReload, OpeningInterstitialIsRequestedFiveTimesInAll) {
  ConfigureAds([](mobileads::SimSettings& s) { s.fill = mobileads::SimSettings::Fill::Never; });
  auto* ads = AddAdManager();
  std::vector<double> requestTimes;
  // Highest request count seen so far. A rise in the simulator's count marks a new request, and
  // its game time is noted in that frame.
  int seen = 0;
  for (int i = 0; i < 1000; ++i) {  // 20 s
    Frame();
    int n = Simulator::LoadRequests(kOpenUnit);
    if (n > seen) {
      seen = n;
      requestTimes.push_back(engine::Time::time());
    }
  }
  // The loop runs for 20 s while the retries come about a second apart, so a sixth request would
  // have had ample time to appear.
  ASSERT_EQ(requestTimes.size(), 5u);
  // The counter includes the first request: it reads 5 after one request and four retries.
  EXPECT_EQ(ads->interstitialOpenReloadCount(), 5);
  for (std::size_t i = 1; i < requestTimes.size(); ++i)
    EXPECT_NEAR(requestTimes[i] - requestTimes[i - 1], 1.0, 0.1) << "retry " << i;
}
