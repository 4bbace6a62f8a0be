#pragma once
// The popups of the play scene's interface. Declared here because the game manager's start
// opens the first-run popups.
#include <cstdint>

namespace game {

enum class Popup : std::int32_t { None = 0, RateUs = 1, Born = 2, Language = 3, Setting = 4 };

}  // namespace game
