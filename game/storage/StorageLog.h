#pragma once
// The store's success and error lines, in the engine console's colour markup, at information
// level: the same lines the game's coloured log writes.
#include <string_view>

namespace game::storage {

void LogSuccess(std::string_view text);  // green
void LogError(std::string_view text);    // red

}  // namespace game::storage
