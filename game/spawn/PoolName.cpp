#include "spawn/PoolName.h"

#include "core/Enums.h"
#include "engine/serialize.h"

namespace game {
namespace {
// The core registers the names with the data loader; code that runs before any registration
// (tools, tests) still needs them.
const std::vector<std::pair<std::string, int>>& Names() {
  auto& table = engine::EnumNames<PoolName>::Table();
  if (table.empty()) RegisterCoreEnums();
  return table;
}
}  // namespace

std::string PoolNameText(PoolName kind) {
  for (const auto& [name, value] : Names())
    if (value == static_cast<int>(kind)) return name;
  return std::to_string(static_cast<int>(kind));
}

std::optional<PoolName> ParsePoolName(std::string_view name) {
  for (const auto& [n, value] : Names())
    if (n == name) return static_cast<PoolName>(value);
  return std::nullopt;
}

}  // namespace game
