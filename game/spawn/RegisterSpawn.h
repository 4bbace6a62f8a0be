#pragma once

namespace game {

// Registers the pools and the spawner with the data loader (and the objects and the core's
// enumerations they read), and links the object core's removal to the named pool. Idempotent.
void RegisterSpawn();

}  // namespace game
