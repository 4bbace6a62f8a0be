#pragma once
// The store's success and error lines, in the engine console's colour markup, at information
// level: the very lines of LogSystem (util/LogSystem.h). The store does not link the shared
// helpers so that it stays buildable by the fuzz targets' compiler (clang-14), which cannot
// build them (std::source_location, and its coroutine code generation).
#include <string_view>

namespace game::storage {

void LogSuccess(std::string_view text);  // green
void LogError(std::string_view text);    // red

}  // namespace game::storage
