#pragma once
// A banner view: a strip at the top or bottom of the screen that shows one banner ad at a
// time. A new view is visible; it appears once an ad has loaded into it. Create and drive it
// from the main thread; its events come on the SDK's worker thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "mobileads/ad_event.h"
#include "mobileads/ad_types.h"

namespace mobileads {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Takes the view off the screen for good; no event is raised after it.
  void Destroy();

  // The size on screen, in pixels (the ad size times the screen density).
  float GetHeightInPixels() const;
  float GetWidthInPixels() const;
  ResponseInfo GetResponseInfo() const;
  const std::string& adUnitId() const { return adUnitId_; }
  AdPosition position() const { return position_; }
  std::uint64_t id() const { return id_; }
  bool visible() const { return visible_; }
  bool loaded() const { return loaded_; }
  bool destroyed() const { return destroyed_; }

  AdEvent<> OnBannerAdLoaded;
  AdEvent<LoadAdError> OnBannerAdLoadFailed;
  AdEvent<AdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;

 private:
  friend struct BannerAccess;
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  void MaybeRecordImpression();

  const std::string adUnitId_;
  const AdSize size_;
  const AdPosition position_;
  const std::uint64_t id_;
  std::atomic<bool> visible_{true};
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};
  std::atomic<bool> impressionRecorded_{false};
  std::atomic<std::uint64_t> loadGeneration_{0};
  mutable std::mutex mutex_;
  ResponseInfo response_;
  AdSize resolved_;  // the size of the loaded ad, adaptive sizes resolved
};

}  // namespace mobileads
