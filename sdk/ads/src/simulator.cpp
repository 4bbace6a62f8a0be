/*
 * Gives hosts and tests a static front to the simulated network, forwarding settings, counters and
 * screen state to SimState and clock calls to Worker. Both are singletons, so callers share one
 * state. The closing and clicking calls first check what is on screen, then pass the report on and
 * return whether there was anything to act on.
 */
#include "mobileads/simulator.h"

#include "sim_state.h"
#include "worker.h"

namespace mobileads {

using detail::SimState;

SimSettings Simulator::settings() { return SimState::Get().Settings(); }
void Simulator::Configure(const SimSettings& settings) { SimState::Get().Configure(settings); }
void Simulator::Reset() { SimState::Get().Reset(); }

int Simulator::LoadRequests(AdFormat format) { return SimState::Get().LoadRequests(format); }
int Simulator::LoadRequests() { return SimState::Get().LoadRequests(); }
int Simulator::LoadRequests(const std::string& adUnitId) { return SimState::Get().LoadRequests(adUnitId); }
bool Simulator::Busy() { return detail::Worker::Instance().busy(); }
double Simulator::Now() { return detail::Worker::Instance().Now(); }
void Simulator::DriveClock(bool driven) { detail::Worker::Instance().Drive(driven); }
bool Simulator::ClockDriven() { return detail::Worker::Instance().driven(); }
// Does nothing unless DriveClock(true) came first. It can block for a short while as due tasks
// run, so it must not be called from one of them.
void Simulator::AdvanceClock(double seconds) { detail::Worker::Instance().Advance(seconds); }

void Simulator::SetScreen(int widthPx, int heightPx, float density) {
  SimState::Get().SetScreen(widthPx, heightPx, density);
}
int Simulator::ScreenWidthPx() { return SimState::Get().ScreenWidthPx(); }
int Simulator::ScreenHeightPx() { return SimState::Get().ScreenHeightPx(); }
float Simulator::ScreenDensity() { return SimState::Get().Density(); }
void Simulator::SetInteractive(bool interactive) { SimState::Get().SetInteractive(interactive); }

std::optional<Simulator::FullScreenView> Simulator::ShownFullScreenAd() { return SimState::Get().View(); }

bool Simulator::CloseFullScreenAd() {
  auto view = SimState::Get().View();
  auto ad = SimState::Get().OnScreen();
  // View and OnScreen lock separately, so the ad may change between them; comparing ids keeps one
  // ad's visible button from closing another.
  if (!view || !ad || view->id != ad->id() || !view->closeButtonVisible) return false;
  detail::DismissFullScreen(ad);
  return true;
}

bool Simulator::ClickFullScreenAd() {
  auto ad = SimState::Get().OnScreen();
  if (!ad) return false;
  detail::ClickFullScreen(ad);
  return true;
}

std::vector<Simulator::BannerOnScreen> Simulator::VisibleBanners() {
  std::vector<BannerOnScreen> out;
  // Keeps the order in which the banners were added, which matters to a caller that takes the
  // first.
  for (auto& b : SimState::Get().Banners())
    if (b->visible() && b->loaded() && !b->destroyed())
      out.push_back(
          {b->id(), static_cast<int>(b->GetWidthInPixels()), static_cast<int>(b->GetHeightInPixels()), b->position()});
  return out;
}

bool Simulator::ClickBanner(std::uint64_t id) {
  // Checks the same conditions again, because the caller's id may come from an earlier frame and
  // the banner may have been hidden or destroyed since.
  for (auto& b : SimState::Get().Banners())
    if (b->id() == id && b->visible() && b->loaded() && !b->destroyed()) {
      detail::ClickBanner(b);
      return true;
    }
  return false;
}

}  // namespace mobileads
