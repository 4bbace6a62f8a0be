#pragma once

namespace game {

// Registers the weapon behaviours (the two weapon bases, the melee weapons, and the firearms
// and explosives built on them) with the data loader, and what they build on. Idempotent.
void RegisterWeapons();

}  // namespace game
