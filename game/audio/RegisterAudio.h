#pragma once

namespace game {

// Registers the audio enumerations and behaviours (and the engine's audio source) with the
// data loader. Idempotent.
void RegisterAudio();

}  // namespace game
