#pragma once
// The seeded monkey (--monkey SEED): random taps, drags, holds and two-finger gestures over the
// whole screen, aimed half the time at the interface's active buttons, played through the same
// input path as real touches. After every frame it checks what must always hold (MonkeyChecks.h)
// and keeps the first broken rule of each kind, so one run reports every kind of fault it met.
// The same seed, frame time and screen give the same run.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/system.h"

namespace engine {
class Context;
class InputSystem;
}  // namespace engine

namespace app {

class Monkey : public engine::System {
 public:
  Monkey(engine::Context& ctx, engine::InputSystem& input, std::uint32_t seed);
  // Adds a monkey to `ctx` (after the engine's systems); null when the build has no input.
  static Monkey* Begin(engine::Context& ctx, std::uint32_t seed);

  // After `warmUp` frames of random play (every kind of copy the pools keep has been made by
  // then, the log's record is full) the monkey notes its resident memory, resets the game `n`
  // times, goes home and back to play `n` times, by pressing those buttons, and plays on at
  // random.
  void PlanCycles(int n, long long warmUp);

  void EndOfFrame() override;

  // The broken rules met, one line each ("frame N: what"), the first of each kind.
  const std::vector<std::string>& faults() const { return faults_; }
  long long gestures() const { return gestures_; }
  int cyclesDone() const { return cyclesDone_; }
  int cyclesPlanned() const { return cyclesPlanned_; }
  // Resident memory in kB (0 where it cannot be read): after warm-up (0 before), and now.
  long warmResidentKb() const { return warmKb_; }
  static long ResidentKb();
  long long buttonPresses() const { return buttonPresses_; }
  // The most objects the spawner listed at once.
  std::size_t peakObjects() const { return peakObjects_; }

 private:
  struct Finger {
    bool down = false;
    std::int64_t id = 0;
    engine::Vec2 at{}, to{};
  };
  void StartGesture();
  void Step();
  void Land(int f, engine::Vec2 p);
  void MoveTo(int f, engine::Vec2 p);
  void Lift(int f);
  engine::Vec2 RandomPoint();
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  void Check();
  bool PlayPlan();
  struct PlanStep {
    std::string button;  // the end of the button's path
    int wait = 0;        // frames to let pass after its press
    bool cycleEnds = false;
  };

  engine::Context& ctx_;
  engine::InputSystem& input_;
  std::mt19937 rng_;
  std::array<Finger, 2> fingers_{};
  int framesLeft_ = 0;  // of the gesture under way
  int fingersUsed_ = 0;
  std::int64_t nextId_ = 9000;
  long long frame_ = 0, gestures_ = 0, buttonPresses_ = 0;
  std::size_t errorsSeen_ = 0, peakObjects_ = 0;
  std::vector<PlanStep> plan_;
  std::size_t planAt_ = 0;
  int waitLeft_ = 0, searching_ = 0, cyclesDone_ = 0, cyclesPlanned_ = 0;
  long warmKb_ = 0;
  long long warmUp_ = 0;
  std::vector<std::string> faults_;
  std::vector<std::string> kinds_;  // of the faults kept
};

}  // namespace app
