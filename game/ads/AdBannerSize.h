#pragma once
#include <cstdint>

namespace game {

enum class AdBannerSize : std::int32_t {
  Banner = 0,     // the network's standard fixed banner
  FullWidth = 1,  // the landscape anchored adaptive banner for the full screen width
};

}  // namespace game
