#pragma once

namespace game {

// Registers the tool system and the five tools with the data loader, and what they build on.
// Idempotent.
void RegisterTools();

}  // namespace game
