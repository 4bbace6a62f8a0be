#pragma once
// A headless run with the ad and services stand-ins answering at once (but on their worker
// threads), a Manager without a loading screen, and helpers that step frames while giving the
// worker a moment to answer, as a phone's SDK answers between frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdManager.h"
#include "ads/RegisterAds.h"
#include "appservices/app.h"
#include "common/wait_for.h"
#include "core/CoreLinks.h"
#include "core/Manager.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "mobileads/simulator.h"

namespace ads_test {

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return testing_support::WaitFor(done, timeout, std::chrono::microseconds(200));
}

// Log lines that contain `needle`, in order.
inline std::vector<std::string> Lines(const std::string& needle) {
  std::vector<std::string> out;
  for (auto& e : engine::Log::Entries())
    if (e.text.find(needle) != std::string::npos) out.push_back(e.text);
  return out;
}

inline std::size_t IndexOf(const std::string& text) {
  auto entries = engine::Log::Entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].text == text) return i;
  return entries.size();
}

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mobileads::Simulator::Reset();
    appservices::ServicesSimulator::Reset();
    ConfigureAds([](mobileads::SimSettings&) {});
    appservices::ServicesSettings services;
    services.latencyMinMs = services.latencyMaxMs = 0;
    appservices::ServicesSimulator::Configure(services);
    game::CoreLinks::Reset();
    game::RegisterCore();
    game::RegisterAds();
    engine::Log::Clear();
    manager = ctx.CreateObject("Manager")->AddComponent<game::Manager>();
  }
  void TearDown() override {
    mobileads::Simulator::Reset();
    appservices::ServicesSimulator::Reset();
    game::CoreLinks::Reset();
  }

  void ConfigureAds(const std::function<void(mobileads::SimSettings&)>& edit) {
    mobileads::SimSettings s;
    s.latencyMinMs = s.latencyMaxMs = 0;
    s.fullScreenSeconds = 0.01f;
    s.closeButtonSeconds = 0;
    edit(s);
    mobileads::Simulator::Configure(s);
  }

  game::AdManager* AddAdManager(const std::function<void(game::AdManager&)>& setUp = nullptr) {
    engine::GameObject* go = ctx.CreateDormant("AdManager", nullptr, true);
    auto* ads = go->AddComponent<game::AdManager>();
    ads->_adUnitInterOpenId = kOpenUnit;  // the sample units are shared; tests tell them apart
    if (setUp) setUp(*ads);
    ctx.Activate(go);
    return ads;
  }

  // One frame. The ad stand-in keeps time by the frames once an ad behaviour is awake; the
  // services stand-in keeps real time, so its answer (when one is due) is awaited briefly.
  void Frame(float dt = 0.02f) {
    WaitFor([] { return !appservices::ServicesSimulator::Busy(); }, std::chrono::milliseconds(20));
    ctx.Step(dt);
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / 0.02f))); }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Frames until the ad manager's start has requested its first ads and they have answered.
  void Boot(game::AdManager* ads) {
    ASSERT_TRUE(FramesUntil([&] { return manager->IsAds; }));
    Frames(5);
    (void)ads;
  }

  static constexpr const char* kOpenUnit = "test/opening-interstitial";

  engine::Context ctx;
  game::Manager* manager = nullptr;
};

}  // namespace ads_test
