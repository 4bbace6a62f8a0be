#pragma once
// What interstitial, rewarded and app-open ads share: the can-show test, destroy, the
// response and the six events. Ads are shared objects; the SDK keeps its own reference while
// a callback for the ad is pending, so a callback never outlives its ad. After Destroy no
// event of the ad is raised.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "mobileads/ad_event.h"
#include "mobileads/ad_types.h"

namespace mobileads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  // Loaded, not yet shown and not destroyed: a full-screen ad is shown once.
  bool CanShowAd() const;
  void Destroy();
  bool destroyed() const { return destroyed_; }
  ResponseInfo GetResponseInfo() const { return response_; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdFormat format() const { return format_; }
  std::uint64_t id() const { return id_; }

  AdEvent<AdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<AdError> OnAdFullScreenContentFailed;

 protected:
  FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo response);
  // Puts the ad on screen, or raises the failed-to-open event. `reward` is called before the
  // closed event of an ad that was watched.
  void ShowAd(std::function<void(Reward)> reward);

 private:
  friend struct FullScreenAccess;
  const AdFormat format_;
  const std::string adUnitId_;
  const ResponseInfo response_;
  const std::uint64_t id_;
  std::atomic<bool> shown_{false};
  std::atomic<bool> destroyed_{false};
  std::function<void(Reward)> reward_;  // set on the main thread before the ad goes on screen
};

class InterstitialAd : public FullScreenAd {
 public:
  // `ad` is set on success; `error` otherwise.
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show() { ShowAd(nullptr); }

  InterstitialAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), std::move(response)) {}
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  // The reward callback comes on the worker thread once the ad has been watched.
  void Show(std::function<void(Reward)> userRewardEarnedCallback) { ShowAd(std::move(userRewardEarnedCallback)); }
  Reward GetRewardItem() const { return {"coins", 10}; }

  RewardedAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId), std::move(response)) {}
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show() { ShowAd(nullptr); }

  AppOpenAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId), std::move(response)) {}
};

}  // namespace mobileads
