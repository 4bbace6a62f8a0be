// The test ads on screen: a headless interface over the stand-in.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "common/wait_for.h"
#include "engine/context.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "mobileads/banner_view.h"
#include "mobileads/full_screen_ad.h"
#include "mobileads/simulator.h"
#include "mobileads/test_ad_overlay.h"

using namespace mobileads;

namespace {

using testing_support::WaitFor;

// Builds a context with rendering, interface and scripted input, and lays the overlay over a
// freshly reset simulator. The simulator runs in real time on its own thread, while the overlay
// catches up when the context is stepped. Tests therefore wait for the simulator first and then
// step before looking at the objects.
class Overlay : public ::testing::Test {
 protected:
  Overlay()
      : render(engine::RenderSystem::Install(ctx, Options())),
        ui(engine::UiSystem::Install(ctx)),
        script(*engine::InputSystem::Of(ctx)) {}
  static engine::RenderOptions Options() {
    engine::RenderOptions o;
    // The null backend lets the interface be laid out and stepped without a window.
    o.backend = engine::RenderBackend::Null;
    return o;
  }
  void SetUp() override {
    Simulator::Reset();
    SimSettings s;
    // Even with no latency the answers come from another thread, so the tests still have to wait
    // for them.
    s.latencyMinMs = s.latencyMaxMs = 0;
    s.fullScreenSeconds = 0.2f;
    s.closeButtonSeconds = 0.1f;
    Simulator::Configure(s);
    overlay = TestAdOverlay::Install(ctx);
  }
  // Runs before the fixture's members are destroyed, so the simulator is cleared while the context
  // still exists.
  void TearDown() override { Simulator::Reset(); }

  std::shared_ptr<InterstitialAd> LoadInterstitial() {
    std::shared_ptr<InterstitialAd> out;
    std::mutex m;
    InterstitialAd::Load("unit/inter", {}, [&](std::shared_ptr<InterstitialAd> ad, const std::optional<LoadAdError>&) {
      std::lock_guard lock(m);
      out = std::move(ad);
    });
    EXPECT_TRUE(WaitFor([&] {
      std::lock_guard lock(m);
      return out != nullptr;
    }));
    return out;
  }
  engine::Vec2 Centre(engine::GameObject* o) {
    // Corners are read after a fresh layout, so that they match the present state of the objects.
    ui.Layout();
    engine::Vec2 c[4];
    o->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: a banner reaching from
    // y 0 to 50 gives 25.
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Tap(engine::Vec2 p) {
    // Press and release each get a step of their own, so the interface sees the finger down in one
    // frame and up in the next.
    auto f = script.Down(p);
    ctx.Step(0.02f);
    script.Up(f, p);
    ctx.Step(0.02f);
  }

  // Must stay the first member: the constructor installs the systems into it in the order declared
  // here, and members are destroyed in reverse, so the context goes last.
  engine::Context ctx;
  engine::RenderSystem& render;
  engine::UiSystem& ui;
  engine::ScriptedInput script;
  TestAdOverlay* overlay = nullptr;
};

}  // namespace

TEST_F(Overlay, HeadlessFullScreenAdIsDrawnThenClosesItself) {
  // A second Install on the same context gives back the overlay that is already there.
  EXPECT_EQ(TestAdOverlay::Install(ctx), overlay);
  ctx.Step(0.02f);
  EXPECT_FALSE(overlay->fullScreenAd()->activeSelf());
  auto ad = LoadInterstitial();
  std::atomic<bool> closed{false};
  ad->OnAdFullScreenContentClosed += [&] { closed = true; };
  ad->Show();
  ctx.Step(0.02f);
  ASSERT_TRUE(overlay->fullScreenAd()->activeSelf());
  EXPECT_EQ(overlay->headline()->text, "Test interstitial ad");
  EXPECT_EQ(ui.RaycastTop({960, 540}), overlay->fullScreenAd()) << "the ad takes the presses meant for the game";
  // Nobody taps here: not being interactive, the ad ends after the 0.2 s set in SetUp.
  ASSERT_TRUE(WaitFor([&] { return closed.load(); }));
  ctx.Step(0.02f);
  EXPECT_FALSE(overlay->fullScreenAd()->activeSelf());
}

TEST_F(Overlay, CloseButtonAppearsLaterAndATapOnItClosesTheAd) {
  Simulator::SetInteractive(true);  // as with a window: a person closes it
  auto ad = LoadInterstitial();
  std::atomic<int> clicks{0};
  std::atomic<bool> closed{false};
  ad->OnAdClicked += [&] { ++clicks; };
  ad->OnAdFullScreenContentClosed += [&] { closed = true; };
  ad->Show();
  ctx.Step(0.02f);
  EXPECT_FALSE(overlay->closeButton()->activeSelf());
  // Made while the close button is still hidden, so the tap can count as nothing but a click on
  // the ad.
  Tap({960, 300});  // on the ad itself
  ASSERT_TRUE(WaitFor([&] { return clicks == 1; }));
  ASSERT_TRUE(WaitFor([&] { return Simulator::ShownFullScreenAd()->closeButtonVisible; }));
  // The simulator has made the button visible by now, but the overlay's object follows on this
  // step.
  ctx.Step(0.02f);
  ASSERT_TRUE(overlay->closeButton()->activeSelf());
  // 300 ms against a headless duration of 200 ms: an ad that ignored the interactive setting would
  // have closed by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // past the headless duration
  EXPECT_FALSE(closed) << "with a person at the screen the ad waits for its button";
  Tap(Centre(overlay->closeButton()));
  ASSERT_TRUE(WaitFor([&] { return closed.load(); }));
  // The tap on the close button must not count as a click on the ad as well, so the count stays at
  // the one from before.
  EXPECT_EQ(clicks, 1);
  ctx.Step(0.02f);
  EXPECT_FALSE(overlay->fullScreenAd()->activeSelf());
}

TEST_F(Overlay, BannerStripFollowsTheShownBanner) {
  auto view = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::Bottom);
  std::atomic<bool> loaded{false};
  std::atomic<int> clicks{0};
  view->OnBannerAdLoaded += [&] { loaded = true; };
  view->OnAdClicked += [&] { ++clicks; };
  view->LoadAd({});
  ASSERT_TRUE(WaitFor([&] { return loaded.load(); }));
  ctx.Step(0.02f);
  ASSERT_TRUE(overlay->banner()->activeSelf());
  ui.Layout();
  engine::Vec2 c[4];
  overlay->banner()->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
  // Anchored to the bottom edge, the strip starts at y 0. The 320 by 50 size comes out as that
  // many pixels here, with half a pixel of tolerance.
  EXPECT_NEAR(c[0].y, 0, 0.5f);
  EXPECT_NEAR(c[2].y - c[0].y, 50, 0.5f);
  EXPECT_NEAR(c[1].x - c[0].x, 320, 0.5f);
  Tap(Centre(overlay->banner()));
  ASSERT_TRUE(WaitFor([&] { return clicks == 1; }));
  // The returned pointer is dropped right after Show, and the ad is still expected on screen
  // afterwards.
  LoadInterstitial()->Show();
  ctx.Step(0.02f);
  // The banner's rectangle still gives the spot to test, and the ad must be the topmost object
  // there.
  EXPECT_EQ(ui.RaycastTop(Centre(overlay->banner())), overlay->fullScreenAd()) << "a full-screen ad covers the banner";
  view->Hide();
  ctx.Step(0.02f);
  EXPECT_FALSE(overlay->banner()->activeSelf());
}

// A real interstitial is opaque: nothing of the game or of the banner shows through it.
TEST_F(Overlay, AFullScreenAdIsOpaqueAndTheBannerWaitsBehindIt) {
  auto view = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::Bottom);
  std::atomic<bool> loaded{false};
  view->OnBannerAdLoaded += [&] { loaded = true; };
  view->LoadAd({});
  ASSERT_TRUE(WaitFor([&] { return loaded.load(); }));
  ctx.Step(0.02f);
  ASSERT_TRUE(overlay->banner()->activeSelf());
  std::atomic<bool> closed{false};
  auto ad = LoadInterstitial();
  ad->OnAdFullScreenContentClosed += [&] { closed = true; };
  ad->Show();
  ctx.Step(0.02f);
  ASSERT_TRUE(overlay->fullScreenAd()->activeSelf());
  // An alpha of 1 on the ad's own image is what keeps the game from showing through.
  EXPECT_FLOAT_EQ(overlay->fullScreenAd()->GetComponent<engine::Image>()->color.a, 1);
  EXPECT_FALSE(overlay->banner()->activeSelf()) << "the banner is not drawn under the ad";
  ASSERT_TRUE(WaitFor([&] { return closed.load(); }));
  ctx.Step(0.02f);
  // The view was neither loaded nor shown again: the overlay brings the strip back by itself on
  // the step after the ad has closed.
  EXPECT_TRUE(overlay->banner()->activeSelf()) << "and comes back when it closes";
}
