#pragma once

namespace game {

// Registers the core's enumerations and behaviours with the data loader. Idempotent.
void RegisterCore();

}  // namespace game
