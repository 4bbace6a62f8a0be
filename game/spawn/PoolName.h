#pragma once
// The pooled kinds (declared with the core, which the event bus needs) and their names. A
// PoolManager copy carries its kind's member name, so these two conversions are how a copy
// handed back without a kind finds its queue.
#include <optional>
#include <string>
#include <string_view>

#include "core/PoolName.h"

namespace game {

// The member name of `kind` ("Grenade"); the number as text for a value outside the list.
std::string PoolNameText(PoolName kind);
// The kind whose member name is exactly `name` (case-sensitive), or nothing.
std::optional<PoolName> ParsePoolName(std::string_view name);

}  // namespace game
