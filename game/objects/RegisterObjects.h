#pragma once

namespace game {

// Registers the object core, the figure's Utility and the body-part damage behaviours with
// the data loader (and the core's enumerations they read). Idempotent.
void RegisterObjects();

}  // namespace game
