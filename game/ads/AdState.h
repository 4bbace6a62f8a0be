#pragma once
#include <cstdint>

namespace game {

// The state of one ad format.
enum class AdState : std::int32_t {
  Loading = 0,       // a load request is outstanding
  Ready = 1,         // an ad is loaded and can be shown
  NotAvailable = 2,  // nothing usable; the periodic check will request one
};

}  // namespace game
