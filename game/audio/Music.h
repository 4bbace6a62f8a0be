#pragma once
// The music tracks.
#include <cstdint>

namespace game {

enum class Music : std::int32_t { Login = 0, Main = 1 };

}  // namespace game
