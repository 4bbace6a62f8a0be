#pragma once

namespace game {

// Registers the pools and the spawner with the data loader (and the core's enumerations they
// read). Idempotent.
void RegisterSpawn();

}  // namespace game
