/*
 * Takes full-screen ads from load through show to dismissal. Loading draws an outcome from
 * SimState and creates the ad inside the queued callback. Showing claims the ad's single use and
 * then the screen, queues the opened, impression and paid events, and leaves closing to a timer or
 * to a dismissal from outside. Dismissing hands out the reward first and raises the closed event
 * after it.
 */
#include "mobileads/full_screen_ad.h"

#include "sim_state.h"

namespace mobileads {

// The stand-in's side of a full-screen ad: what happens when it leaves the screen.
struct FullScreenAccess {
  static void Dismiss(const std::shared_ptr<FullScreenAd>& ad) {
    // A false answer ends the dismissal, so an ad already taken off by Destroy or by an earlier
    // dismissal gives no second reward or closed event.
    if (!detail::SimState::Get().TakeOffScreen(ad.get())) return;
    detail::Deliver([ad] {
      if (ad->destroyed_) return;
      // Interstitial and app-open ads are shown with a null callback and skip this; a rewarded ad
      // passes on its own item, 10 coins.
      if (ad->reward_) {
        RewardedAd* rewarded = dynamic_cast<RewardedAd*>(ad.get());
        ad->reward_(rewarded ? rewarded->GetRewardItem() : Reward{});
      }
      ad->OnAdFullScreenContentClosed.Raise();
    });
  }
  static void Click(const std::shared_ptr<FullScreenAd>& ad) {
    detail::Deliver([ad] {
      if (!ad->destroyed_) ad->OnAdClicked.Raise();
    });
  }
};

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo response)
    : format_(format),
      adUnitId_(std::move(adUnitId)),
      response_(std::move(response)),
      id_(detail::SimState::Get().NextId()) {}

bool FullScreenAd::CanShowAd() const { return !shown_ && !destroyed_; }

void FullScreenAd::Destroy() {
  // Set first, so that callbacks still queued find the flag and raise nothing.
  destroyed_ = true;
  detail::SimState::Get().TakeOffScreen(this);
}

void FullScreenAd::ShowAd(std::function<void(Reward)> reward) {
  if (destroyed_) return;
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  auto& state = detail::SimState::Get();
  const SimSettings settings = state.Settings();

  // A full-screen ad is used by its first show, whether or not it opens.
  std::optional<AdError> refusal;
  // The chain stops at the first refusal, so PutOnScreen, which claims the screen, is tried only
  // on a first show with full-screen ads switched on.
  if (shown_.exchange(true))
    refusal = AdError(0, "The ad has already been shown.");
  else if (!settings.fullScreen)
    refusal = AdError(0, "Full-screen ads are switched off in the stand-in's settings.");
  else if (!state.PutOnScreen(self))
    refusal = AdError(0, "Another full-screen ad is already showing.");
  if (refusal) {
    detail::Deliver([self, error = *refusal] {
      if (!self->destroyed_) self->OnAdFullScreenContentFailed.Raise(error);
    });
    return;
  }

  // Refused shows have returned by now, so a second call cannot replace the callback of the first.
  reward_ = std::move(reward);
  const std::int64_t micros = state.RandomMicros();
  detail::Deliver([self, micros] {
    if (self->destroyed_) return;
    self->OnAdFullScreenContentOpened.Raise();
    self->OnAdImpressionRecorded.Raise();
    self->OnAdPaid.Raise(AdValue{micros, "USD", AdValue::PrecisionType::Estimated});
  });
  // The captured pointer keeps the ad alive until the timer fires, 5 seconds later by default.
  if (!state.Interactive()) {
    detail::DeliverAfter(settings.fullScreenSeconds, [self] { FullScreenAccess::Dismiss(self); });
  }
}

namespace detail {
void DismissFullScreen(const std::shared_ptr<FullScreenAd>& ad) { FullScreenAccess::Dismiss(ad); }
void ClickFullScreen(const std::shared_ptr<FullScreenAd>& ad) { FullScreenAccess::Click(ad); }
}  // namespace detail

namespace {

// One load pattern for the three formats: the answer comes on the worker after a latency.
template <class Ad>
void LoadFullScreen(AdFormat format, const std::string& adUnitId,
                    std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
  detail::LoadOutcome outcome = detail::SimState::Get().NextLoad(format, adUnitId);
  // The outcome was drawn at the call; only its delivery waits. The ad is made with make_shared
  // because ShowAd relies on shared_from_this.
  detail::Deliver([adUnitId, outcome, callback = std::move(callback)] {
    if (!callback) return;
    if (outcome.error)
      callback(nullptr, outcome.error);
    else
      callback(std::make_shared<Ad>(adUnitId, outcome.response), std::nullopt);
  });
}

}  // namespace

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  LoadFullScreen<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(callback));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  LoadFullScreen<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(callback));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  LoadFullScreen<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(callback));
}

}  // namespace mobileads
