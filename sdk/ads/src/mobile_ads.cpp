#include "mobileads/mobile_ads.h"

#include "mobileads/ad_event.h"
#include "sim_state.h"

namespace mobileads {
namespace {

InitializationStatus StandInStatus() {
  std::map<std::string, AdapterStatus> map;
  map["StandInAdapter"] = {AdapterStatus::State::Ready, "The stand-in network is ready.", 12};
  // Mediation partners without an account never start; real apps see such entries too.
  map["StandInMediationAdapter"] = {AdapterStatus::State::NotReady, "No mediation account is set up.", 0};
  return InitializationStatus(std::move(map));
}

}  // namespace

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  detail::SimState::Get().SetRequestConfiguration(configuration);
}

RequestConfiguration MobileAds::GetRequestConfiguration() { return detail::SimState::Get().GetRequestConfiguration(); }

void MobileAds::Initialize(InitCallback onComplete) {
  auto& state = detail::SimState::Get();
  bool already = false;
  // False means that no new start is needed: either the SDK is up and this callback gets a
  // delivery of its own, or a start is pending and its completion will serve it.
  if (!state.AddInitCallback(onComplete, already)) {
    if (already && onComplete) detail::Deliver([onComplete] { onComplete(StandInStatus()); });
    return;
  }
  detail::Deliver([] {
    InitializationStatus status = StandInStatus();
    for (auto& cb : detail::SimState::Get().CompleteInit()) {
      // Caught per callback, so one that throws a standard exception does not keep the rest from
      // running.
      try {
        cb(status);
      } catch (const std::exception& e) {
        detail::ReportHandlerError(e.what());
      }
    }
  });
}

bool MobileAds::IsInitialized() { return detail::SimState::Get().Initialized(); }

}  // namespace mobileads
