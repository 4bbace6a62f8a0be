#pragma once
// Game time of the current context. Inside FixedUpdate and the physics step, deltaTime is the
// fixed step.
namespace engine {

struct TimeState {
  double time = 0;              // scaled seconds since the start
  double unscaledTime = 0;      // real seconds since the start
  double fixedTime = 0;         // scaled seconds of completed physics steps
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame is cut to this, as engines do
  long long frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static double fixedTime();
  static float timeScale();
  // Negative or non-finite scales are refused with a warning.
  static void SetTimeScale(float scale);
  // Zero, negative or non-finite steps are refused with a warning.
  static void SetFixedDeltaTime(float step);
  static long long frameCount();
};

}  // namespace engine
