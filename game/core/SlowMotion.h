#pragma once
// Slow motion: the game's clock runs at one of a few speeds. The physics step shrinks with the
// speed, so a slowed yard still takes a step every real 20 ms and moves smoothly instead of in
// jumps. The chosen speed lives in the fixed step, so a pause (time scale 0) keeps it and play
// comes back to it. Sounds play on the real clock and keep their pitch.
#include <string>

namespace game::SlowMotion {

inline constexpr float kFixedStep = 0.02f;  // the physics step at full speed
inline constexpr float kSpeeds[] = {1.0f, 0.5f, 0.25f};

// The chosen speed (one of kSpeeds), also while paused.
float Speed();
// Steps to the next speed (after the slowest, back to full) and returns it; while paused the
// clock stays stopped and the new speed applies on play.
float Next();
// The clock runs again at the chosen speed (play after a pause).
void Resume();
// Full speed again (a fresh game).
void Reset();
// The indicator's text: "1x", "0.5x", "0.25x".
std::string Label(float speed);

}  // namespace game::SlowMotion
