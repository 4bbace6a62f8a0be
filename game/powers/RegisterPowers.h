#pragma once

namespace game {

// Registers the power system and the six power behaviours with the data loader.
void RegisterPowers();

}  // namespace game
