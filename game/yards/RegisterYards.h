#pragma once

namespace game {

// Registers the saved yards' scene service with the data loader. Idempotent.
void RegisterYards();

}  // namespace game
