/*
 * Runs a banner from creation through load, impression and removal, against the shared SimState. A
 * load draws its outcome at the call and queues a callback that stores the response and size, then
 * raises the loaded event. The impression follows once the view is both loaded and visible,
 * whichever comes last. Queued callbacks own a share of the view and test the destroyed flag again
 * when they run.
 */
#include "mobileads/banner_view.h"

#include <algorithm>
#include <cmath>

#include "sim_state.h"

namespace mobileads {
namespace {

// The stand-in's banner sizes: the standard 320x50, and an anchored adaptive size for
// landscape whose height follows the screen's height.
AdSize Resolve(AdSize size) {
  if (!size.Adaptive) return size;
  auto& state = detail::SimState::Get();
  const float density = state.Density();
  int width =
      size.Width == AdSize::FullWidth ? static_cast<int>(std::lround(state.ScreenWidthPx() / density)) : size.Width;
  // The height is 15% of the screen's height in dp, then held between 50 and 90: 1080 px at
  // density 2 is 540 dp and gives 81, while 800 dp would give 120 and is cut to 90.
  int heightDp = static_cast<int>(std::lround(state.ScreenHeightPx() / density * 0.15f));
  return {std::max(width, 0), std::clamp(heightDp, 50, 90), true};
}

}  // namespace

struct BannerAccess {
  static void Click(const std::shared_ptr<BannerView>& b) {
    detail::Deliver([b] {
      if (b->destroyed_) return;
      b->OnAdClicked.Raise();
      // A tap on a banner opens the advertiser's page over the app, as real banners do.
      b->OnAdFullScreenContentOpened.Raise();
      b->OnAdFullScreenContentClosed.Raise();
    });
  }
};

namespace detail {
void ClickBanner(const std::shared_ptr<BannerView>& banner) { BannerAccess::Click(banner); }
}  // namespace detail

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, position));
  detail::SimState::Get().AddBanner(view);
  return view;
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position), id_(detail::SimState::Get().NextId()) {}

// Deliberately touches no shared state: the last owner may be a task on the worker.
BannerView::~BannerView() { destroyed_ = true; }

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  // The number marks this request as the latest: with loads 1 and 2 both pending, only the answer
  // to 2 can raise an event.
  const std::uint64_t generation = ++loadGeneration_;
  detail::LoadOutcome outcome = detail::SimState::Get().NextLoad(AdFormat::Banner, adUnitId_);
  std::shared_ptr<BannerView> self = shared_from_this();
  detail::Deliver([self, generation, outcome] {
    // A newer load or a destroy supersedes this answer.
    if (self->destroyed_ || generation != self->loadGeneration_) return;
    if (outcome.error) {
      // A failed reload also ends the loaded state of the previous ad, so the size getters resolve
      // the requested size again.
      self->loaded_ = false;
      self->OnBannerAdLoadFailed.Raise(*outcome.error);
      return;
    }
    {
      // Written under the mutex because the getters read these from other threads, and before
      // loaded_ is set, since the size getters use resolved_ once loaded_ is true.
      std::lock_guard lock(self->mutex_);
      self->response_ = outcome.response;
      self->resolved_ = Resolve(self->size_);
    }
    self->impressionRecorded_ = false;
    self->loaded_ = true;
    self->OnBannerAdLoaded.Raise();
    self->MaybeRecordImpression();
  });
}

void BannerView::Show() {
  if (destroyed_) return;
  visible_ = true;
  MaybeRecordImpression();
}

void BannerView::Hide() { visible_ = false; }

void BannerView::Destroy() {
  if (destroyed_.exchange(true)) return;
  visible_ = false;
  detail::SimState::Get().RemoveBanner(this);
}

void BannerView::MaybeRecordImpression() {
  // The exchange must come last: it claims the impression, which a hidden or unloaded view must
  // not use up. Show and the load callback can both get here, and only one of them passes.
  if (destroyed_ || !visible_ || !loaded_ || impressionRecorded_.exchange(true)) return;
  std::shared_ptr<BannerView> self = shared_from_this();
  const std::int64_t micros = detail::SimState::Get().RandomMicros();
  detail::Deliver([self, micros] {
    if (self->destroyed_) return;
    self->OnAdImpressionRecorded.Raise();
    self->OnAdPaid.Raise(AdValue{micros, "USD", AdValue::PrecisionType::Estimated});
  });
}

float BannerView::GetHeightInPixels() const {
  std::lock_guard lock(mutex_);
  AdSize s = loaded_ ? resolved_ : Resolve(size_);
  return static_cast<float>(s.Height) * detail::SimState::Get().Density();
}

float BannerView::GetWidthInPixels() const {
  std::lock_guard lock(mutex_);
  AdSize s = loaded_ ? resolved_ : Resolve(size_);
  return static_cast<float>(s.Width) * detail::SimState::Get().Density();
}

ResponseInfo BannerView::GetResponseInfo() const {
  std::lock_guard lock(mutex_);
  return response_;
}

}  // namespace mobileads
