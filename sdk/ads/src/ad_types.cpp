/*
 * Turns errors, responses and ad formats into readable text, and passes the failures of ad event
 * handlers to the engine's log.
 */
#include "mobileads/ad_types.h"

#include "engine/log.h"
#include "mobileads/ad_event.h"

namespace mobileads {

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code_) + ", Message: " + message_ + ", Domain: " + domain_;
}

std::string ResponseInfo::ToString() const {
  // Only the id is tested, so an adapter or ad unit set without one is not printed.
  if (responseId_.empty()) return "";
  return "Response ID: " + responseId_ + ", Mediation Adapter: " + adapter_ + ", Ad Unit: " + adUnitId_;
}

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "app open";
    case AdFormat::Native:
      return "native";
  }
  // Reached only by a value outside the five enumerators.
  return "unknown";
}

namespace detail {
void ReportHandlerError(const char* what) { engine::Log::Error(std::string("An ad event handler failed: ") + what); }
}  // namespace detail

}  // namespace mobileads
