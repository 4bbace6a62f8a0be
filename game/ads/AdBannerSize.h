#pragma once
#include <cstdint>

namespace game {

// The tallest banner the game shows: the anchored adaptive banner is 50 to 90 density-
// independent pixels high (a tenth to a sixth of the screen), and on this desktop build one
// such pixel is one screen pixel. The play view keeps this strip at the bottom for it.
constexpr float kBannerMaxHeightPx = 90;

enum class AdBannerSize : std::int32_t {
  Banner = 0,     // the network's standard fixed banner
  FullWidth = 1,  // the landscape anchored adaptive banner for the full screen width
};

}  // namespace game
