#pragma once
// A look-ahead peak limiter for the mixer's stereo sum. Below the threshold it passes the
// signal through unchanged (only delayed by the look-ahead); above it, the gain dips just
// before the peak arrives and recovers slowly, so a burst of overlapping shots gets quieter
// instead of clipping. A soft knee above the threshold catches what the gain misses, so the
// output never reaches full scale.
#include <vector>

namespace engine {

class Limiter {
 public:
  Limiter(int rate, float threshold, float lookaheadSeconds, float releaseSeconds);
  void SetRate(int rate);
  // Forgets the signal it holds: silence in the delay line, the gain back at 1.
  void Reset() { Configure(); }
  void Process(float* stereo, int frames);
  // The same as Process on `frames` frames of zeros, without the per-frame work once the delay
  // line and the window hold nothing but silence.
  void ProcessSilence(float* stereo, int frames);
  int latencyFrames() const { return lookahead_; }
  float gain() const { return gain_; }

 private:
  void Configure();

  int rate_;
  float threshold_;
  float lookaheadSeconds_;
  float releaseSeconds_;
  int lookahead_ = 0;
  float attackCoef_ = 1;
  float releaseCoef_ = 0;
  float gain_ = 1;
  std::vector<float> delay_;  // lookahead_ stereo frames
  int delayPos_ = 0;
  // Running minimum of the gains the window needs: (frame number, gain), gains rising.
  std::vector<std::pair<long long, float>> window_;
  int windowHead_ = 0;
  int windowSize_ = 0;
  long long frame_ = 0;
  long long quiet_ = 0;  // input frames of silence in a row
};

}  // namespace engine
