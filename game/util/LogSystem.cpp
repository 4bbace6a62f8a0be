/*
 * Writes log lines through the engine's Info level, either wrapped in a colour tag or as a
 * description of the calling place.
 */
#include "util/LogSystem.h"

#include "engine/log.h"

namespace game {

void LogSystem::LogByColor(std::string_view text, std::string_view color) {
  std::string line;
  // The tags add 7 + 1 + 8 = 16 characters, so the reserved room spares the appends a
  // reallocation.
  line.reserve(text.size() + color.size() + 17);
  line.append("<color=").append(color).append(">").append(text).append("</color>");
  engine::Log::Info(line);
}

#if defined(__cpp_lib_source_location)
void LogSystem::ShowCallerInfo(std::string_view message, std::source_location where) {
  // Unpacks the location and passes it to the overload below, which writes four separate lines.
  ShowCallerInfo(message, where.function_name(), where.file_name(), static_cast<int>(where.line()));
}
#endif

void LogSystem::ShowCallerInfo(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                               int sourceLineNumber) {
  engine::Log::Info("message: " + std::string(message));
  engine::Log::Info("member name: " + std::string(memberName));
  engine::Log::Info("source file path: " + std::string(sourceFilePath));
  engine::Log::Info("source line number: " + std::to_string(sourceLineNumber));
}

}  // namespace game
