#pragma once

namespace game {

// Registers the shared helpers' behaviours with the data loader and installs the stand-in
// platform plug-ins they reach. Idempotent.
void RegisterUtil();

}  // namespace game
