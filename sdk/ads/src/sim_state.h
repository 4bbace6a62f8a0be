#pragma once
// The stand-in network's shared state: settings, counters, initialisation and what is on
// screen. Every member is guarded by one mutex; nothing here calls out while holding it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "mobileads/ad_types.h"
#include "mobileads/banner_view.h"
#include "mobileads/full_screen_ad.h"
#include "mobileads/mobile_ads.h"
#include "mobileads/simulator.h"

namespace mobileads::detail {

struct LoadOutcome {
  std::optional<LoadAdError> error;  // none: the request is filled
  ResponseInfo response;
};

class SimState {
 public:
  static SimState& Get();

  SimSettings Settings();
  void Configure(const SimSettings& settings);
  void Reset();

  double Latency();  // seconds
  // Counts one load request and decides its answer.
  LoadOutcome NextLoad(AdFormat format, const std::string& adUnitId);
  int LoadRequests(AdFormat format);
  int LoadRequests();
  int LoadRequests(const std::string& adUnitId);
  std::int64_t RandomMicros();
  std::uint64_t NextId();

  // --- initialisation ---
  void SetRequestConfiguration(const RequestConfiguration& c);
  RequestConfiguration GetRequestConfiguration();
  // Queues the callback; true when this call must start the SDK.
  bool AddInitCallback(MobileAds::InitCallback cb, bool& alreadyInitialized);
  // Marks the SDK started and hands over the queued callbacks.
  std::vector<MobileAds::InitCallback> CompleteInit();
  bool Initialized();

  // --- screen ---
  void SetScreen(int w, int h, float density);
  int ScreenWidthPx();
  int ScreenHeightPx();
  float Density();
  void SetInteractive(bool interactive);
  bool Interactive();

  // False when another ad is already up.
  bool PutOnScreen(const std::shared_ptr<FullScreenAd>& ad);
  // True when `ad` was the one on screen (it is taken off).
  bool TakeOffScreen(const FullScreenAd* ad);
  std::shared_ptr<FullScreenAd> OnScreen();
  std::optional<Simulator::FullScreenView> View();

  void AddBanner(const std::shared_ptr<BannerView>& banner);
  void RemoveBanner(const BannerView* banner);
  std::vector<std::shared_ptr<BannerView>> Banners();

 private:
  SimState() = default;
  SimSettings settingsLocked();

  std::mutex mutex_;
  bool settingsKnown_ = false;
  SimSettings settings_;
  std::mt19937 rng_{std::random_device{}()};
  int requests_[5] = {0, 0, 0, 0, 0};
  int totalRequests_ = 0;
  std::map<std::string, int> requestsByUnit_;
  std::uint64_t nextId_ = 0;

  RequestConfiguration requestConfiguration_;
  bool initStarted_ = false;
  bool initialized_ = false;
  std::vector<MobileAds::InitCallback> initCallbacks_;

  int screenW_ = 1920;
  int screenH_ = 1080;
  float density_ = 1;
  bool interactive_ = false;
  std::shared_ptr<FullScreenAd> onScreen_;
  double shownAt_ = 0;  // on the SDK's clock
  std::vector<std::weak_ptr<BannerView>> banners_;
};

// The screen's reports: the ad on screen was closed, or tapped.
void DismissFullScreen(const std::shared_ptr<FullScreenAd>& ad);
void ClickFullScreen(const std::shared_ptr<FullScreenAd>& ad);
void ClickBanner(const std::shared_ptr<BannerView>& banner);

// Runs `task` on the worker after the configured latency, or after `seconds`.
void Deliver(std::function<void()> task);
void DeliverAfter(double seconds, std::function<void()> task);

}  // namespace mobileads::detail
