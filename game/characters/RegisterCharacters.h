#pragma once

namespace game {

// Registers the figure behaviours (body parts, controller, balance, wound painter, attached
// effects) with the data loader, and what they build on. Idempotent.
void RegisterCharacters();

}  // namespace game
