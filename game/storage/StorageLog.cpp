/*
 * Wraps text in a colour tag and logs it; the two public functions differ only in the colour they
 * pass.
 */
#include "storage/StorageLog.h"

#include <string>

#include "engine/log.h"

namespace game::storage {
namespace {

void LogByColor(std::string_view text, std::string_view color) {
  std::string line;
  // The fixed markup takes 7 + 1 + 8 = 16 characters, so 17 is enough.
  line.reserve(text.size() + color.size() + 17);
  line.append("<color=").append(color).append(">").append(text).append("</color>");
  engine::Log::Info(line);
}

}  // namespace

void LogSuccess(std::string_view text) { LogByColor(text, "green"); }
void LogError(std::string_view text) { LogByColor(text, "red"); }

}  // namespace game::storage
