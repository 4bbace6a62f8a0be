// Full-screen ads on the stand-in's screen, and banners.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "StandInFixture.h"
#include "mobileads/banner_view.h"
#include "mobileads/full_screen_ad.h"

using namespace mobileads;
using sdk_test::WaitFor;

namespace {

// Collects an ad's events in order, from whatever thread raises them.
struct Journal {
  // Guards events: the handlers add from the simulator's thread while the test reads.
  std::mutex m;
  std::vector<std::string> events;
  void Add(std::string e) {
    std::lock_guard lock(m);
    events.push_back(std::move(e));
  }
  // Returns a copy made under the lock, so the caller can compare or index it while further events
  // arrive.
  std::vector<std::string> Get() {
    std::lock_guard lock(m);
    return events;
  }
  bool Has(const std::string& e) {
    std::lock_guard lock(m);
    return std::find(events.begin(), events.end(), e) != events.end();
  }
  // The handlers keep a bare pointer to this journal, so it must stay alive for as long as the ad
  // can raise events.
  void Watch(FullScreenAd& ad) {
    ad.OnAdFullScreenContentOpened += [this] { Add("opened"); };
    ad.OnAdImpressionRecorded += [this] { Add("impression"); };
    // A payment without a positive value or a currency gets its own word, which makes a comparison
    // of the whole event list fail.
    ad.OnAdPaid += [this](const AdValue& v) { Add(v.Value > 0 && !v.CurrencyCode.empty() ? "paid" : "paid nothing"); };
    ad.OnAdClicked += [this] { Add("clicked"); };
    ad.OnAdFullScreenContentClosed += [this] { Add("closed"); };
    ad.OnAdFullScreenContentFailed += [this](const AdError& e) { Add("failed: " + e.GetMessage()); };
  }
};

// Loads one ad of the given format and waits for it. The error is ignored: a failed load leaves
// out null, so the wait fails the test and the caller gets null.
template <class Ad>
std::shared_ptr<Ad> LoadAd() {
  std::shared_ptr<Ad> out;
  std::mutex m;
  Ad::Load("unit/x", {}, [&](std::shared_ptr<Ad> ad, const std::optional<LoadAdError>&) {
    std::lock_guard lock(m);
    out = std::move(ad);
  });
  EXPECT_TRUE(WaitFor([&] {
    std::lock_guard lock(m);
    return out != nullptr;
  }));
  return out;
}

class Show : public sdk_test::StandIn {};

}  // namespace

TEST_F(Show, HeadlessAdClosesItselfAfterItsDuration) {
  auto ad = LoadAd<InterstitialAd>();
  ASSERT_TRUE(ad);
  Journal j;
  j.Watch(*ad);
  ad->Show();
  // The ad is spent and listed as shown as soon as Show returns, although its events are delivered
  // later.
  EXPECT_FALSE(ad->CanShowAd());
  ASSERT_TRUE(Simulator::ShownFullScreenAd());
  EXPECT_EQ(Simulator::ShownFullScreenAd()->format, AdFormat::Interstitial);
  ASSERT_TRUE(WaitFor([&] { return j.Has("closed"); }));
  EXPECT_EQ(j.Get(), (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
  EXPECT_FALSE(Simulator::ShownFullScreenAd());
}

TEST_F(Show, RefusedShowsFailToOpen) {
  auto first = LoadAd<InterstitialAd>();
  auto second = LoadAd<AppOpenAd>();
  // Without this the first ad would close itself after the fixture's 0.05 s, perhaps before the
  // second one is tried.
  Simulator::SetInteractive(true);  // the first stays up
  Journal a, b;
  a.Watch(*first);
  b.Watch(*second);
  first->Show();
  second->Show();
  ASSERT_TRUE(WaitFor([&] { return b.Get().size() == 1; }));
  EXPECT_EQ(b.Get()[0], "failed: Another full-screen ad is already showing.");
  // This ad is on screen and also spent; the message shows that being spent is what gets reported.
  first->Show();
  ASSERT_TRUE(WaitFor([&] { return a.Has("failed: The ad has already been shown."); }));
  EXPECT_FALSE(a.Has("closed"));

  // Takes down the first ad, which would otherwise stay up, before the switched-off case. Loading
  // still fills there; it is Show that fails.
  Simulator::Reset();
  Configure([](SimSettings& s) { s.fullScreen = false; });
  auto third = LoadAd<RewardedAd>();
  Journal c;
  c.Watch(*third);
  std::atomic<bool> rewarded{false};
  third->Show([&](const Reward&) { rewarded = true; });
  ASSERT_TRUE(WaitFor([&] { return !c.Get().empty(); }));
  EXPECT_EQ(c.Get()[0], "failed: Full-screen ads are switched off in the stand-in's settings.");
  EXPECT_FALSE(Simulator::ShownFullScreenAd());
  EXPECT_FALSE(rewarded);
}

TEST_F(Show, CloseButtonAppearsAfterItsDelay) {
  // Longer than the fixture's 0.03 s, to leave time for the checks made while the button is still
  // hidden.
  Configure([](SimSettings& s) { s.closeButtonSeconds = 0.2f; });
  Simulator::SetInteractive(true);
  auto ad = LoadAd<RewardedAd>();
  Journal j;
  j.Watch(*ad);
  std::atomic<bool> rewardedBeforeClose{false};
  // Becomes true just when the reward has a positive amount and comes before the closed event.
  ad->Show([&](const Reward& r) { rewardedBeforeClose = !j.Has("closed") && r.Amount > 0; });
  EXPECT_FALSE(Simulator::ShownFullScreenAd()->closeButtonVisible);
  // Closing is refused while the button is hidden, but a click on the ad already counts.
  EXPECT_FALSE(Simulator::CloseFullScreenAd());
  EXPECT_TRUE(Simulator::ClickFullScreenAd());
  ASSERT_TRUE(WaitFor([&] { return Simulator::ShownFullScreenAd()->closeButtonVisible; }));
  EXPECT_TRUE(Simulator::CloseFullScreenAd());
  ASSERT_TRUE(WaitFor([&] { return j.Has("closed"); }));
  EXPECT_TRUE(j.Has("clicked"));
  EXPECT_TRUE(rewardedBeforeClose);
  EXPECT_FALSE(Simulator::CloseFullScreenAd());
}

TEST_F(Show, DestroyedAdRaisesNothing) {
  auto ad = LoadAd<InterstitialAd>();
  // Raised after the load, so the opened event is still 20 ms away when Destroy runs.
  Configure([](SimSettings& s) { s.latencyMinMs = s.latencyMaxMs = 20; });
  Journal j;
  j.Watch(*ad);
  ad->Show();
  ad->Destroy();
  EXPECT_FALSE(Simulator::ShownFullScreenAd());
  // Long enough for the whole course of an ad: 20 ms to open, 50 ms on screen and 20 ms for the
  // closed event make 90.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_TRUE(j.Get().empty());
}

TEST_F(Show, BannerSizesAndVisibility) {
  // At a density of 2 the 320 by 50 banner measures 640 by 100 pixels, and the full-width one
  // takes all 2400.
  Simulator::SetScreen(2400, 1080, 2.0f);
  auto fixed = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::Bottom);
  auto wide = BannerView::Create(
      "unit/banner", AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth), AdPosition::Bottom);
  EXPECT_FLOAT_EQ(fixed->GetWidthInPixels(), 640);
  EXPECT_FLOAT_EQ(fixed->GetHeightInPixels(), 100);
  EXPECT_FLOAT_EQ(wide->GetWidthInPixels(), 2400);
  EXPECT_GE(wide->GetHeightInPixels(), 100);

  std::atomic<int> loaded{0}, impressions{0};
  fixed->OnBannerAdLoaded += [&] { ++loaded; };
  fixed->OnAdImpressionRecorded += [&] { ++impressions; };
  fixed->LoadAd({});
  // Hidden before the answer arrives: the load still completes, but nothing becomes visible.
  fixed->Hide();
  ASSERT_TRUE(WaitFor([&] { return loaded == 1; }));
  EXPECT_TRUE(Simulator::VisibleBanners().empty());
  // Proving that nothing happens takes a wait: 10 ms is well past the fixture's longest latency of
  // 3 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(impressions, 0) << "a hidden banner records no impression";
  fixed->Show();
  ASSERT_EQ(Simulator::VisibleBanners().size(), 1u);
  EXPECT_EQ(Simulator::VisibleBanners()[0].heightPx, 100);
  ASSERT_TRUE(WaitFor([&] { return impressions == 1; }));
  fixed->Hide();
  fixed->Show();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(impressions, 1) << "one impression a load";

  fixed->Destroy();
  EXPECT_TRUE(Simulator::VisibleBanners().empty());
  // Neither count below moves: the one request and the one loaded event are those from before
  // Destroy.
  fixed->LoadAd({});
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::Banner), 1) << "a destroyed view requests nothing";
}

// Only the newest load of a view answers: a late answer to an old request is dropped.
TEST_F(Show, NewerBannerLoadSupersedesOlder) {
  // The first request is set to fail and the second to fill, so the two answers can be told apart:
  // a failed event could come just from the older load.
  Configure([](SimSettings& s) {
    s.fill = SimSettings::Fill::FailFirst;
    s.failFirst = 1;
  });
  auto view = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::Bottom);
  std::atomic<int> loaded{0}, failed{0};
  view->OnBannerAdLoaded += [&] { ++loaded; };
  view->OnBannerAdLoadFailed += [&](const LoadAdError&) { ++failed; };
  view->LoadAd({});
  view->LoadAd({});
  ASSERT_TRUE(WaitFor([&] { return loaded == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(view->loaded());
}

// Driven by a host, the clock moves only when the host moves it, and each move returns once
// what became due has been delivered.
TEST_F(Show, DrivenClockDeliversWhenMovedOn) {
  Configure([](SimSettings& s) {
    s.latencyMinMs = s.latencyMaxMs = 100;
    s.fullScreenSeconds = 5;
  });
  Simulator::DriveClock(true);
  std::atomic<bool> answered{false};
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load("unit/x", {}, [&](std::shared_ptr<InterstitialAd> a, const std::optional<LoadAdError>&) {
    // No lock is needed, since the test reads ad after AdvanceClock has returned, and that is
    // after this callback.
    ad = std::move(a);
    answered = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // real time does not count
  EXPECT_FALSE(answered);
  Simulator::AdvanceClock(0.05);
  EXPECT_FALSE(answered);
  // The two moves of 0.05 s add up to the latency of 100 ms, which makes the answer due.
  Simulator::AdvanceClock(0.05);
  ASSERT_TRUE(answered) << "the move returns after the due callback";
  Journal j;
  j.Watch(*ad);
  ad->Show();
  Simulator::AdvanceClock(0.1);
  EXPECT_EQ(j.Get(), (std::vector<std::string>{"opened", "impression", "paid"}));
  Simulator::AdvanceClock(4.8);
  EXPECT_FALSE(j.Has("closed"));
  // 0.1 and 4.8 seconds since Show make 4.9, just short of the 5 at which the ad closes.
  EXPECT_NEAR(Simulator::ShownFullScreenAd()->secondsShown, 4.9, 1e-6);
  Simulator::AdvanceClock(0.15);  // five seconds shown: it closes
  Simulator::AdvanceClock(0.1);   // and its closed event comes after the latency
  EXPECT_TRUE(j.Has("closed"));
  // Hands the clock back to real time, which the waits in the other tests depend on.
  Simulator::DriveClock(false);
}
