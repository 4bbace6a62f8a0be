/*
 * Drives a NativeAdPanel from its request to its filled interface, against the ad simulator. The
 * ad's answer passes through three stages: the simulator delivers it, the main-thread queue runs
 * the callback that marks the ad as waiting, and the panel's next frame tick fills the interface.
 * The tests step these stages apart or together, and also cover failed icon registration and a
 * network that never fills.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/MainThreadQueue.h"
#include "ads/NativeAdPanel.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace ads_test;
using game::AdState;
using mobileads::AdFormat;
using mobileads::Simulator;

namespace {

// Builds the panel and its interface in code and keeps pointers to the parts, so that a test can
// read what the panel wrote into them.
class NativePanel : public AdsTest {
 protected:
  engine::GameObject* content = nullptr;
  engine::GameObject* cta = nullptr;
  engine::RawImage* icon = nullptr;
  engine::RawImage* image = nullptr;
  engine::Text *headline = nullptr, *body = nullptr, *action = nullptr;

  engine::GameObject* Part(const char* name, engine::GameObject* parent) {
    engine::GameObject* o = ctx.CreateObject(name, &parent->transform());
    o->AddComponent<engine::RectTransform>();
    return o;
  }
  // The root is created dormant and activated last, so the panel's fields are all assigned before
  // it starts. Passing false leaves adCTA null, which makes the icon registration fail.
  game::NativeAdPanel* Make(bool withCta = true) {
    engine::GameObject* root = ctx.CreateDormant("Native Ad", nullptr, true);
    root->AddComponent<engine::RectTransform>();
    content = Part("Content", root);
    // Starts hidden, so a test that finds it active knows the panel has shown it.
    content->SetActive(false);
    icon = Part("Icon", content)->AddComponent<engine::RawImage>();
    image = Part("Image", content)->AddComponent<engine::RawImage>();
    headline = Part("Headline", content)->AddComponent<engine::Text>();
    body = Part("Body", content)->AddComponent<engine::Text>();
    action = Part("CallToAction", content)->AddComponent<engine::Text>();
    cta = withCta ? Part("CTA", content) : nullptr;
    auto* panel = root->AddComponent<game::NativeAdPanel>();
    panel->_content = content;
    panel->adIcon = icon;
    panel->adImage = image;
    panel->adHeadline = headline;
    panel->adBody = body;
    panel->adCallToAction = action;
    panel->adCTA = cta;
    ctx.Activate(root);
    return panel;
  }
};

}  // namespace

TEST_F(NativePanel, FilledInTheFrameTickAfterTheAdArrives) {
  auto* panel = Make();
  Frame();  // starts: the request goes out
  EXPECT_EQ(panel->NativeAdState, AdState::Loading);
  // Advances the simulator's clock without stepping the context, which leaves the answer queued
  // and the panel unchanged.
  Simulator::AdvanceClock(0.02);  // the answer comes on the SDK's thread, as at a frame's start
  EXPECT_FALSE(panel->adWaiting()) << "the SDK's own thread touched the panel";
  // Drains the queue by hand rather than through a frame. The panel's own tick does not run, so
  // the state between callback and filling can be checked.
  game::MainThreadQueue::Of(ctx).Drain();  // then the callback, as at a frame's start
  EXPECT_TRUE(panel->adWaiting());
  EXPECT_EQ(panel->NativeAdState, AdState::Ready);
  EXPECT_TRUE(engine::Log::Contains("Native ad loaded."));
  EXPECT_FALSE(content->activeSelf()) << "the callback must not touch the interface";
  Frame();
  EXPECT_TRUE(content->activeSelf());
  EXPECT_FALSE(panel->adWaiting());
  EXPECT_FALSE(headline->text.empty());
  EXPECT_FALSE(body->text.empty());
  EXPECT_EQ(action->text, "Install");
  ASSERT_TRUE(icon->texture);
  // The widths differ, 64 for the icon and 320 for the main image, so swapped textures would be
  // noticed.
  EXPECT_EQ(icon->texture->width(), 64);
  ASSERT_TRUE(image->texture);
  EXPECT_EQ(image->texture->width(), 320);
  EXPECT_FALSE(engine::Log::Contains("Register icon image game object error!!!"));
  // Further frames must not send another request once an ad has been delivered.
  Frames(20);
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::Native), 1) << "a delivered ad is kept";
}

TEST_F(NativePanel, FailedRegistrationIsLoggedAndTheImageStillSet) {
  auto* panel = Make(false);
  // Without the CTA object the registration error is logged, yet the content is shown and the
  // state still becomes Ready.
  ASSERT_TRUE(FramesUntil([&] { return content->activeSelf(); }, 20));
  EXPECT_TRUE(engine::Log::Contains("Register icon image game object error!!!"));
  EXPECT_TRUE(image->texture);
  EXPECT_EQ(panel->NativeAdState, AdState::Ready);
}

// With the network down: a new request follows each failure on the next frame, never two at
// once, without limit.
TEST_F(NativePanel, NetworkDownOneRequestAtATime) {
  ConfigureAds([](mobileads::SimSettings& s) {
    s.fill = mobileads::SimSettings::Fill::Never;
    // Equal bounds fix the latency at one second, so the request is still open after the ten
    // frames below.
    s.latencyMinMs = s.latencyMaxMs = 1000;
  });
  auto* panel = Make();
  Frames(10);  // the answer takes a second of game time
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::Native), 1);
  EXPECT_EQ(panel->NativeAdState, AdState::Loading);

  ConfigureAds([](mobileads::SimSettings& s) { s.fill = mobileads::SimSettings::Fill::Never; });
  Seconds(1);  // the slow answer
  // Counted after the slow answer has arrived, so the first request and any retries in that second
  // stay out of the difference.
  const int before = Simulator::LoadRequests(AdFormat::Native);
  Frames(30);
  EXPECT_EQ(Simulator::LoadRequests(AdFormat::Native) - before, 30) << "one request a frame";
  EXPECT_GE(Lines("Native ad failed to load: Code: 3").size(), 20u);
  EXPECT_FALSE(content->activeSelf());
}
