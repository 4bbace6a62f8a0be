#pragma once

namespace game {

// Registers the play field's behaviours with the data loader and links the camera rig and the
// map blocks into the game manager (home-screen zoom, map switch) and the objects (play-area
// clamp). Idempotent.
void RegisterInput();

}  // namespace game
