// Loads of every format: answers come on the worker thread, never inside the call, and follow
// the fill setting.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "StandInFixture.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "mobileads/banner_view.h"
#include "mobileads/full_screen_ad.h"
#include "mobileads/mobile_ads.h"
#include "mobileads/native_ad.h"

using namespace mobileads;
using sdk_test::WaitFor;

namespace {

// The simulator is reset before and after every test in this suite, with answers due after 1 to 3
// ms unless a test configures otherwise.
class Load : public sdk_test::StandIn {};

// Loads one interstitial and waits for its answer; true when it filled.
bool LoadOneInterstitial(std::string* errorText = nullptr) {
  // Written on the worker thread and polled by the caller, hence atomic.
  std::atomic<int> state{0};  // 0 pending, 1 filled, 2 failed
  std::mutex m;
  InterstitialAd::Load("unit/inter", {},
                       [&](const std::shared_ptr<InterstitialAd>& ad, std::optional<LoadAdError> error) {
                         {
                           // The inner block releases the lock before state is set. Both m and
                           // state live on the caller's stack, so an unlock after the store could
                           // touch a mutex that is already gone.
                           std::lock_guard lock(m);
                           if (error && errorText) *errorText = error->ToString();
                         }
                         state = ad && !error ? 1 : 2;  // last: the waiting caller may return at once
                       });
  // EXPECT, since ASSERT cannot be used in a function that returns a value. If no answer comes,
  // state stays 0 and the result is false, with the failure recorded here.
  EXPECT_TRUE(WaitFor([&] { return state != 0; }));
  return state == 1;
}

}  // namespace

TEST_F(Load, AnswersComeLaterOnTheWorkerThread) {
  // Equal bounds fix the latency at 20 ms, which the elapsed-time check below relies on.
  Configure([](SimSettings& s) { s.latencyMinMs = s.latencyMaxMs = 20; });
  const auto caller = std::this_thread::get_id();
  // inside stays true until Load has returned, so an answer given synchronously would find it
  // still set.
  std::atomic<bool> inside{true}, answered{false};
  std::thread::id answeredOn;
  std::shared_ptr<InterstitialAd> loaded;
  std::mutex m;
  // Taken before the call, so the measured time covers the whole latency and cannot come out
  // short.
  auto started = std::chrono::steady_clock::now();
  InterstitialAd::Load("unit/inter", {},
                       [&](std::shared_ptr<InterstitialAd> ad, const std::optional<LoadAdError>& error) {
                         std::lock_guard lock(m);
                         EXPECT_FALSE(inside.load()) << "answered inside the call";
                         EXPECT_FALSE(error.has_value());
                         answeredOn = std::this_thread::get_id();
                         loaded = std::move(ad);
                         // Set after answeredOn and loaded, while m is held. The test takes m
                         // before reading them, so it sees both writes finished.
                         answered = true;
                       });
  inside = false;
  ASSERT_TRUE(WaitFor([&] { return answered.load(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(20));
  std::lock_guard lock(m);
  EXPECT_NE(answeredOn, caller);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->CanShowAd());
  EXPECT_EQ(loaded->GetResponseInfo().GetAdUnitId(), "unit/inter");
  EXPECT_NE(loaded->GetResponseInfo().ToString(), "");
}

TEST_F(Load, FillSettings) {
  Configure([](SimSettings& s) { s.fill = SimSettings::Fill::Never; });
  std::string error;
  EXPECT_FALSE(LoadOneInterstitial(&error));
  // The whole text is compared, so a change to the code, the message, the domain or the
  // punctuation of ToString shows here.
  EXPECT_EQ(error, "Code: 3, Message: No fill., Domain: standin.mobileads");
  EXPECT_FALSE(LoadOneInterstitial());

  // Reset also starts the request counts again: the two refused loads above are not part of the 4
  // counted at the end.
  Simulator::Reset();
  Configure([](SimSettings& s) {
    s.fill = SimSettings::Fill::FailFirst;
    s.failFirst = 2;
  });
  // With failFirst at 2, loads one and two fail with code 2, and loads three and four fill.
  EXPECT_FALSE(LoadOneInterstitial(&error));
  EXPECT_NE(error.find("Code: 2"), std::string::npos);
  EXPECT_FALSE(LoadOneInterstitial());
  EXPECT_TRUE(LoadOneInterstitial());
  EXPECT_TRUE(LoadOneInterstitial());
  // Failed loads count as requests too: two refused and two filled make 4, by format and by unit
  // id alike.
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::Interstitial), 4);
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::Banner), 0);
  EXPECT_EQ(Simulator::LoadRequests("unit/inter"), 4);
  EXPECT_EQ(Simulator::LoadRequests("unit/other"), 0);
}

// The first-N count runs across formats: it is the device's first requests that fail.
TEST_F(Load, FailFirstCountsEveryFormat) {
  Configure([](SimSettings& s) {
    s.fill = SimSettings::Fill::FailFirst;
    s.failFirst = 2;
  });
  // Zero means no answer yet, 1 the expected outcome and -1 the opposite one. A wrong outcome
  // therefore ends the wait at once and shows up in the checks below.
  std::atomic<int> rewardedFailed{0}, appOpenFailed{0}, nativeFilled{0};
  RewardedAd::Load("unit/reward", {}, [&](auto, const std::optional<LoadAdError>& e) { rewardedFailed = e ? 1 : -1; });
  AppOpenAd::Load("unit/open", {}, [&](auto, const std::optional<LoadAdError>& e) { appOpenFailed = e ? 1 : -1; });
  // The native load has to be requested last: the rewarded and app-open loads use up the two
  // failures, so this third request fills.
  auto loader = AdLoader::Builder("unit/native").ForNativeAd().Build();
  loader->OnNativeAdLoaded += [&](const std::shared_ptr<NativeAd>&) { nativeFilled = 1; };
  loader->OnAdFailedToLoad += [&](const LoadAdError&) { nativeFilled = -1; };
  loader->LoadAd({});
  ASSERT_TRUE(WaitFor([&] { return rewardedFailed && appOpenFailed && nativeFilled; }));
  EXPECT_EQ(rewardedFailed, 1);
  EXPECT_EQ(appOpenFailed, 1);
  EXPECT_EQ(nativeFilled, 1);
  EXPECT_EQ(Simulator::LoadRequests(), 3);
}

TEST_F(Load, InitializeReportsAdaptersOnce) {
  std::atomic<int> calls{0};
  std::map<std::string, AdapterStatus> seen;
  std::mutex m;
  // Runs on another thread, so the map is written under the lock, and the count goes up after the
  // map is in place.
  auto record = [&](const InitializationStatus& st) {
    std::lock_guard lock(m);
    seen = st.getAdapterStatusMap();
    ++calls;
  };
  // Set before the start and read back at the end, to show that initializing keeps the
  // configuration.
  MobileAds::SetRequestConfiguration({{"0123456789ABCDEF0123456789ABCDEF"}});
  MobileAds::Initialize(record);
  MobileAds::Initialize(record);  // while starting: queued, answered with the first
  EXPECT_FALSE(MobileAds::IsInitialized());
  ASSERT_TRUE(WaitFor([&] { return calls == 2; }));
  EXPECT_TRUE(MobileAds::IsInitialized());
  MobileAds::Initialize(record);  // after: answered again
  ASSERT_TRUE(WaitFor([&] { return calls == 3; }));
  std::lock_guard lock(m);
  ASSERT_EQ(seen.size(), 2u);
  int ready = 0;
  // The comparison adds 1 or 0, so of the two adapters reported exactly one must be ready.
  for (auto& [name, st] : seen) ready += st.InitializationState == AdapterStatus::State::Ready;
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(MobileAds::GetRequestConfiguration().TestDeviceIds.size(), 1u);
}

TEST_F(Load, NativeAdParts) {
  auto loader = AdLoader::Builder("unit/native").ForNativeAd().Build();
  std::shared_ptr<NativeAd> ad;
  std::mutex m;
  loader->OnNativeAdLoaded += [&](std::shared_ptr<NativeAd> a) {
    std::lock_guard lock(m);
    ad = std::move(a);
  };
  loader->LoadAd({});
  // A shared_ptr may not be read while another thread assigns it, so the condition takes the same
  // lock as the handler.
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard lock(m);
    return ad != nullptr;
  }));
  EXPECT_FALSE(ad->GetHeadlineText().empty());
  EXPECT_FALSE(ad->GetBodyText().empty());
  EXPECT_FALSE(ad->GetCallToActionText().empty());
  ASSERT_TRUE(ad->GetIconTexture());
  // Four bytes a pixel: a texture 2 wide and 3 high would need 24.
  EXPECT_EQ(ad->GetIconTexture()->rgba.size(),
            std::size_t(ad->GetIconTexture()->width * ad->GetIconTexture()->height * 4));
  ASSERT_EQ(ad->GetImageTextures().size(), 1u);

  engine::Context ctx;
  engine::GameObject* icon = ctx.CreateObject("icon");
  EXPECT_FALSE(ad->RegisterIconImageGameObject(nullptr));
  EXPECT_TRUE(ad->RegisterIconImageGameObject(icon));
  EXPECT_EQ(ad->registeredIcon().Get(), icon);
}

TEST_F(Load, NativeLoaderWithoutFormatFails) {
  // ForNativeAd is left out, so the loader has no format to ask for. The refusal comes as a
  // failure event with code 1, and LoadAd itself reports nothing here.
  auto loader = AdLoader::Builder("unit/native").Build();
  std::atomic<int> failed{0};
  loader->OnAdFailedToLoad += [&](const LoadAdError& e) { failed = e.GetCode() == 1 ? 1 : -1; };
  loader->LoadAd({});
  ASSERT_TRUE(WaitFor([&] { return failed != 0; }));
  EXPECT_EQ(failed, 1);
}

// Reset drops what is pending: no answer of a reset run arrives afterwards.
TEST_F(Load, ResetDropsPendingAnswers) {
  // At 30 ms the answer is still pending when Reset runs. The 60 ms sleep is twice that, so an
  // answer that outlived the reset would have arrived by the check.
  Configure([](SimSettings& s) { s.latencyMinMs = s.latencyMaxMs = 30; });
  std::atomic<bool> answered{false};
  InterstitialAd::Load("unit/inter", {}, [&](auto, auto) { answered = true; });
  Simulator::Reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_FALSE(answered);
  EXPECT_EQ(Simulator::LoadRequests(), 0);
}
