/*
 * Follows a banner from request to display by stepping frames until the ad manager's BannerAdState
 * reaches the stage a test needs. The tests watch that state, the view the manager keeps and the
 * overlay object together, because the view can be visible while the overlay is not. Starting
 * simulator settings and screen sizes are put in place before Make, since the manager goes on to
 * request ads once it is active.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "mobileads/banner_view.h"

using namespace ads_test;
using game::AdState;
using mobileads::Simulator;

namespace {

class Banner : public AdsTest {
 protected:
  engine::GameObject* overlay = nullptr;
  game::AdManager* Make(game::AdBannerSize size = game::AdBannerSize::FullWidth) {
    overlay = ctx.CreateObject("BannerOverlay");
    overlay->SetActive(false);
    // The callback runs while the manager's object is still dormant, so the overlay and size are
    // set before it wakes. It finishes inside AddAdManager, so capturing the parameter by
    // reference holds.
    return AddAdManager([&](game::AdManager& a) {
      a._bannerOverlay = overlay;
      a._status = size;
    });
  }
};

}  // namespace

TEST_F(Banner, ShowBeforeLoadedShowsTheViewButNotTheOverlay) {
  auto* ads = Make();
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::Loading; }, 100));
  // The request is still out: the view becomes visible at once, but the overlay needs a call made
  // when the banner is ready.
  ads->ShowBannerAd();
  ASSERT_TRUE(ads->bannerView());
  EXPECT_TRUE(ads->bannerView()->visible());
  EXPECT_FALSE(overlay->activeSelf());
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::Ready; }, 50));
  EXPECT_FALSE(overlay->activeSelf()) << "a banner that loads later does not bring the overlay";
  EXPECT_EQ(Simulator::VisibleBanners().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("Banner view loaded an ad with response : Response ID: "));
  EXPECT_TRUE(engine::Log::Contains("Ad Height: 90, width: 1920"));

  ads->ShowBannerAd();
  EXPECT_TRUE(overlay->activeSelf());
  ads->HideBannerAd();
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(Simulator::VisibleBanners().empty());
}

TEST_F(Banner, StandardSizeAndOneViewForEveryLoad) {
  // At density 2 the standard 320 x 50 banner comes to 640 x 100 pixels, the figures in the log
  // line below.
  Simulator::SetScreen(1920, 1080, 2);
  auto* ads = Make(game::AdBannerSize::Banner);
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::Ready; }, 100));
  EXPECT_TRUE(engine::Log::Contains("Ad Height: 100, width: 640"));
  auto view = ads->bannerView();
  // Setting the state by hand imitates a lost banner while its view still exists; the next load
  // must reuse that view, not create a second.
  ads->BannerAdState = AdState::NotAvailable;
  ads->LoadBannerAd();
  EXPECT_EQ(ads->bannerView(), view);
  EXPECT_EQ(Lines("Creating banner view").size(), 1u);
}

// A failed banner is requested again on the beat, and the request hides the view until the
// interface shows the banner again.
TEST_F(Banner, ReloadAfterAFailureHidesTheView) {
  ConfigureAds([](mobileads::SimSettings& s) {
    s.fill = mobileads::SimSettings::Fill::FailFirst;
    s.failFirst = 1;
  });
  auto* ads = Make();
  ASSERT_TRUE(FramesUntil([&] { return ads->bannerView() != nullptr; }, 100));
  ads->ShowBannerAd();
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::NotAvailable; }, 50));
  EXPECT_TRUE(engine::Log::Contains("Banner view failed to load an ad with error : Code: 2"));
  EXPECT_TRUE(ads->bannerView()->visible());
  // 400 frames of 0.02 s allow 8 s for the retry, which waits for its beat instead of following
  // the failure directly.
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::Loading; }, 400));
  EXPECT_FALSE(ads->bannerView()->visible());
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::Ready; }, 50));
  EXPECT_TRUE(Simulator::VisibleBanners().empty());
  ads->ShowBannerAd();
  EXPECT_EQ(Simulator::VisibleBanners().size(), 1u);
  EXPECT_TRUE(overlay->activeSelf());
}

// The overlay covers the banner's strip: its height and the middle of its height.
TEST_F(Banner, LoadedBannerSizesTheOverlay) {
  engine::GameObject* canvas = ctx.CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  auto* ads = Make();
  overlay->transform().SetParent(&canvas->transform());
  auto* rect = overlay->AddComponent<engine::RectTransform>();
  rect->SetAnchorPreset(engine::AnchorPreset::StretchBottom);
  // The -40 and the 7 are marks that must survive: the 90-high banner changes only the y values,
  // height to 90 and position to 90 / 2 = 45.
  rect->SetSizeDelta({-40, 10});
  rect->SetAnchoredPosition({7, 0});
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::Ready; }, 100));
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 90);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 45);
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, -40) << "other components unchanged";
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 7);
}

TEST_F(Banner, DestroyingTheViewMakesTheBannerUnavailable) {
  auto* ads = Make();
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::Ready; }, 100));
  ads->DestroyBannerView();
  EXPECT_EQ(ads->BannerAdState, AdState::NotAvailable);
  EXPECT_FALSE(ads->bannerView());
  EXPECT_TRUE(engine::Log::Contains("Destroying banner view."));
  ads->ShowBannerAd();  // no view: nothing to show, nothing breaks
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(Banner, AFullWidthBannerSpansTheNewWidthAfterAResize) {
  // The render system and the ad simulator each hold a screen size of their own, so the loop below
  // resizes both.
  engine::RenderSystem& render = engine::RenderSystem::Install(ctx, {engine::RenderBackend::Null, 1280, 720});
  Simulator::SetScreen(1280, 720, 1);  // as the stand-in's overlay tells it every frame
  auto* ads = Make();
  ASSERT_TRUE(FramesUntil([&] { return ads->BannerAdState == AdState::Ready; }, 100));
  ads->ShowBannerAd();
  ASSERT_EQ(Simulator::VisibleBanners().size(), 1u);
  EXPECT_EQ(Simulator::VisibleBanners()[0].widthPx, 1280);
  for (auto [w, h] : {std::pair{800, 600}, std::pair{2400, 1080}}) {
    const int width = w;  // a lambda captures a variable, not a binding
    render.SetScreenSize(w, h);
    Simulator::SetScreen(w, h, 1);
    ASSERT_TRUE(FramesUntil(
        [&] {
          // The state can still be Ready from the previous load, so the new width is what proves
          // the reload. Checking the count first keeps an empty list from being indexed.
          auto shown = Simulator::VisibleBanners();
          return ads->BannerAdState == AdState::Ready && shown.size() == 1 && shown[0].widthPx == width;
        },
        100))
        << w << " x " << h;
    EXPECT_TRUE(overlay->activeSelf()) << "still shown";
  }
  EXPECT_EQ(Lines("Creating banner view").size(), 1u) << "the same view, loaded again";
  ads->HideBannerAd();
  // The banner is hidden before this resize, so a reload that showed the view again would be
  // caught after these frames.
  render.SetScreenSize(1280, 720);
  Frames(5);
  EXPECT_TRUE(Simulator::VisibleBanners().empty()) << "a hidden banner stays hidden";
}
