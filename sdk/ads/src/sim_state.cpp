/*
 * Keeps the state of the simulated ad network in one process-wide object and decides how each load
 * request ends. Settings are read from the file and the environment on first use, then cached
 * until Configure replaces them or Reset forgets them. Loads, ids, initialisation, the single
 * full-screen slot and the banner list share one mutex, while time and delayed work come from
 * Worker. Where both locks are needed, the state's mutex is taken first and Worker's inside it.
 */
#include "sim_state.h"

#include <algorithm>
#include <cstdlib>

#include "engine/application.h"
#include "engine/log.h"
#include "sdk/settings/file.h"
#include "worker.h"

namespace mobileads::detail {

SimState& SimState::Get() {
  static SimState state;
  return state;
}

// The caller must already hold mutex_, which is not recursive; that is why the methods below use
// this and not Settings(). A missing environment variable is read as an empty string.
SimSettings SimState::settingsLocked() {
  if (!settingsKnown_) {
    const std::string path = engine::Application::configPath() + "/" + Simulator::kSettingsFile;
    const char* variable = std::getenv(Simulator::kVariable);
    std::vector<std::string> problems;
    const std::string text = sdk::settings::ReadSettingsFile(path, problems);
    settings_ = SimSettings::Parse(text, variable ? variable : "", problems);
    for (auto& p : problems) engine::Log::Warning("Ad stand-in settings: " + p);
    settingsKnown_ = true;
  }
  return settings_;
}

SimSettings SimState::Settings() {
  std::lock_guard lock(mutex_);
  return settingsLocked();
}

void SimState::Configure(const SimSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
  settingsKnown_ = true;
}

void SimState::Reset() {
  // Shutdown joins the worker thread, so it runs before mutex_ is taken: a running task may need
  // that mutex to finish. For the same reason Reset must not be called from a task.
  Worker::Instance().Shutdown();
  // These outlive the locked block, so the ad and the callbacks are destroyed after the mutex is
  // released and their destructors can use this object again.
  std::shared_ptr<FullScreenAd> dropped;
  std::vector<MobileAds::InitCallback> callbacks;
  {
    std::lock_guard lock(mutex_);
    // nextId_ is left alone, so ids handed out after a reset do not repeat earlier ones.
    settingsKnown_ = false;
    std::fill(std::begin(requests_), std::end(requests_), 0);
    totalRequests_ = 0;
    requestsByUnit_.clear();
    requestConfiguration_ = {};
    initStarted_ = initialized_ = false;
    callbacks.swap(initCallbacks_);
    interactive_ = false;
    dropped = std::move(onScreen_);
    banners_.clear();
    screenW_ = 1920;
    screenH_ = 1080;
    density_ = 1;
  }
}

double SimState::Latency() {
  std::lock_guard lock(mutex_);
  SimSettings s = settingsLocked();
  // Both ends are included, and the minimum must not exceed the maximum. With 50 and 250 the
  // result lies between 0.05 and 0.25 seconds.
  std::uniform_int_distribution<int> d(s.latencyMinMs, s.latencyMaxMs);
  return d(rng_) / 1000.0;
}

LoadOutcome SimState::NextLoad(AdFormat format, const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  SimSettings s = settingsLocked();
  // The format's numeric value is the array index, so it must stay within 0 to 4; a new format
  // needs a larger requests_.
  ++requests_[static_cast<int>(format)];
  // Counted before the outcome is chosen, across formats and units, so a request with an empty
  // unit also uses up one of the first failures. With failFirst at 2, requests 1 and 2 fail and
  // request 3 is filled.
  const int index = ++totalRequests_;
  ++requestsByUnit_[adUnitId];
  LoadOutcome out;
  if (adUnitId.empty()) {
    out.error = LoadAdError(static_cast<int>(ErrorCode::InvalidRequest), "Invalid request: the ad unit is empty.");
  } else if (s.fill == SimSettings::Fill::Never) {
    out.error = LoadAdError(static_cast<int>(ErrorCode::NoFill), "No fill.");
  } else if (s.fill == SimSettings::Fill::FailFirst && index <= s.failFirst) {
    out.error = LoadAdError(static_cast<int>(ErrorCode::NetworkError),
                            "Network error (request " + std::to_string(index) + " of the first " +
                                std::to_string(s.failFirst) + " set to fail).");
  } else {
    // Draws on the same counter as NextId, so a response and another object never share a number.
    out.response = ResponseInfo("standin-" + std::to_string(++nextId_), "StandInAdapter", adUnitId);
  }
  return out;
}

int SimState::LoadRequests(AdFormat format) {
  std::lock_guard lock(mutex_);
  return requests_[static_cast<int>(format)];
}

int SimState::LoadRequests() {
  std::lock_guard lock(mutex_);
  return totalRequests_;
}

int SimState::LoadRequests(const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  // find, not operator[], so that asking about an unknown unit adds no entry.
  auto it = requestsByUnit_.find(adUnitId);
  return it == requestsByUnit_.end() ? 0 : it->second;
}

std::int64_t SimState::RandomMicros() {
  std::lock_guard lock(mutex_);
  return std::uniform_int_distribution<std::int64_t>(1000, 50000)(rng_);
}

std::uint64_t SimState::NextId() {
  std::lock_guard lock(mutex_);
  return ++nextId_;
}

void SimState::SetRequestConfiguration(const RequestConfiguration& c) {
  std::lock_guard lock(mutex_);
  requestConfiguration_ = c;
}

RequestConfiguration SimState::GetRequestConfiguration() {
  std::lock_guard lock(mutex_);
  return requestConfiguration_;
}

// Only the first call since a reset returns true, even with an empty callback; later ones just
// queue theirs. Once initialised, cb is neither stored nor run here, and alreadyInitialized tells
// the caller so.
bool SimState::AddInitCallback(MobileAds::InitCallback cb, bool& alreadyInitialized) {
  std::lock_guard lock(mutex_);
  alreadyInitialized = initialized_;
  if (initialized_) return false;
  if (cb) initCallbacks_.push_back(std::move(cb));
  bool start = !initStarted_;
  initStarted_ = true;
  return start;
}

std::vector<MobileAds::InitCallback> SimState::CompleteInit() {
  std::lock_guard lock(mutex_);
  // The flag and the swap share one lock, so a callback is either in this batch or its caller is
  // told that initialisation is done; none is left waiting in the queue.
  initialized_ = true;
  std::vector<MobileAds::InitCallback> out;
  out.swap(initCallbacks_);
  return out;
}

bool SimState::Initialized() {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void SimState::SetScreen(int w, int h, float density) {
  std::lock_guard lock(mutex_);
  // Zero or negative values keep the previous measure, each one judged separately.
  if (w > 0) screenW_ = w;
  if (h > 0) screenH_ = h;
  if (density > 0) density_ = density;
}

int SimState::ScreenWidthPx() {
  std::lock_guard lock(mutex_);
  return screenW_;
}

int SimState::ScreenHeightPx() {
  std::lock_guard lock(mutex_);
  return screenH_;
}

float SimState::Density() {
  std::lock_guard lock(mutex_);
  return density_;
}

void SimState::SetInteractive(bool interactive) {
  std::lock_guard lock(mutex_);
  interactive_ = interactive;
}

bool SimState::Interactive() {
  std::lock_guard lock(mutex_);
  return interactive_;
}

bool SimState::PutOnScreen(const std::shared_ptr<FullScreenAd>& ad) {
  std::lock_guard lock(mutex_);
  if (onScreen_) return false;
  onScreen_ = ad;
  shownAt_ = Worker::Instance().Now();
  return true;
}

bool SimState::TakeOffScreen(const FullScreenAd* ad) {
  // Declared before the lock and so destroyed after it: if this was the last reference, the ad's
  // destructor runs with the mutex free.
  std::shared_ptr<FullScreenAd> old;
  std::lock_guard lock(mutex_);
  // The identity check keeps a late report about an earlier ad from taking down the one now
  // showing.
  if (!onScreen_ || onScreen_.get() != ad) return false;
  old = std::move(onScreen_);
  return true;
}

std::shared_ptr<FullScreenAd> SimState::OnScreen() {
  std::lock_guard lock(mutex_);
  return onScreen_;
}

std::optional<Simulator::FullScreenView> SimState::View() {
  std::lock_guard lock(mutex_);
  if (!onScreen_) return std::nullopt;
  Simulator::FullScreenView v;
  v.id = onScreen_->id();
  v.format = onScreen_->format();
  v.adUnitId = onScreen_->adUnitId();
  v.secondsShown = Worker::Instance().Now() - shownAt_;
  // With closeButtonSeconds at 5, the button is hidden at 4.9 seconds and visible from 5.0.
  v.closeButtonVisible = v.secondsShown >= settingsLocked().closeButtonSeconds;
  return v;
}

void SimState::AddBanner(const std::shared_ptr<BannerView>& banner) {
  std::lock_guard lock(mutex_);
  // The list holds weak references, so it keeps no banner alive; expired entries are cleared
  // whenever one is added.
  std::erase_if(banners_, [](const auto& w) { return w.expired(); });
  banners_.push_back(banner);
}

void SimState::RemoveBanner(const BannerView* banner) {
  std::lock_guard lock(mutex_);
  std::erase_if(banners_, [banner](const auto& w) {
    auto p = w.lock();
    return !p || p.get() == banner;
  });
}

std::vector<std::shared_ptr<BannerView>> SimState::Banners() {
  std::vector<std::shared_ptr<BannerView>> out;
  std::lock_guard lock(mutex_);
  // The returned strong references keep the banners alive while the caller works on them without
  // the lock.
  for (auto& w : banners_)
    if (auto p = w.lock()) out.push_back(std::move(p));
  return out;
}

// Latency releases the state's mutex before Post runs, and each delivery draws its own delay, so a
// later one can arrive before an earlier one.
void Deliver(std::function<void()> task) { Worker::Instance().Post(SimState::Get().Latency(), std::move(task)); }

void DeliverAfter(double seconds, std::function<void()> task) { Worker::Instance().Post(seconds, std::move(task)); }

}  // namespace mobileads::detail
