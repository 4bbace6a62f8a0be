#pragma once
// The SDK's entry point. Call from the main thread; the completion comes on the SDK's worker
// thread after a latency, carrying the state of each mediation adapter.
#include <functional>

#include "mobileads/ad_types.h"

namespace mobileads {

class MobileAds {
 public:
  using InitCallback = std::function<void(const InitializationStatus&)>;

  static void SetRequestConfiguration(const RequestConfiguration& configuration);
  static RequestConfiguration GetRequestConfiguration();
  // Starts the SDK once; a second call only adds its callback (called at once, on the worker,
  // when the SDK has already started).
  static void Initialize(InitCallback onComplete);
  static bool IsInitialized();
};

}  // namespace mobileads
