#include "limiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

Limiter::Limiter(int rate, float threshold, float lookaheadSeconds, float releaseSeconds)
    : rate_(rate), threshold_(threshold), lookaheadSeconds_(lookaheadSeconds), releaseSeconds_(releaseSeconds) {
  Configure();
}

void Limiter::SetRate(int rate) {
  rate_ = rate;
  Configure();
}

void Limiter::Configure() {
  const auto rate = static_cast<float>(rate_);
  lookahead_ = std::max(0, static_cast<int>(std::lround(lookaheadSeconds_ * rate)));
  // The gain settles to within 1% of its target inside the look-ahead.
  attackCoef_ = lookahead_ > 0 ? 1.0f - std::exp(-5.0f / static_cast<float>(lookahead_)) : 1.0f;
  releaseCoef_ = 1.0f - std::exp(-1.0f / std::max(1.0f, releaseSeconds_ * rate));
  delay_.assign(static_cast<std::size_t>(lookahead_) * 2, 0.0f);
  delayPos_ = 0;
  window_.assign(static_cast<std::size_t>(lookahead_) + 1, {0, 1.0f});
  windowHead_ = 0;
  windowSize_ = 0;
  gain_ = 1;
  quiet_ = static_cast<long long>(window_.size());
}

void Limiter::ProcessSilence(float* s, int frames) {
  const long long cap = static_cast<long long>(window_.size());
  if (quiet_ < cap || frames <= 0) return Process(s, frames);
  // At rest the window is one entry of gain 1 and the delay line holds zeros: only the frame
  // count, the delay position and the gain's recovery move, and the output stays zero.
  frame_ += frames;
  window_[static_cast<std::size_t>(windowHead_)] = {frame_ - 1, 1.0f};
  windowSize_ = 1;
  if (lookahead_ > 0) delayPos_ = static_cast<int>((delayPos_ + frames) % lookahead_);
  for (int i = 0; i < frames && gain_ != 1.0f; ++i) {
    float before = gain_;
    gain_ += (1.0f - gain_) * releaseCoef_;
    if (gain_ == before) break;  // stuck short of 1 by rounding: it stays there
  }
  quiet_ += frames;
}

void Limiter::Process(float* s, int frames) {
  const int cap = static_cast<int>(window_.size());
  const float knee = 1.0f - threshold_;
  for (int i = 0; i < frames; ++i, ++frame_) {
    float* frame = s + 2 * static_cast<std::ptrdiff_t>(i);
    float l = frame[0];
    float r = frame[1];
    float p = std::max(std::fabs(l), std::fabs(r));
    float need = p > threshold_ ? threshold_ / p : 1.0f;
    quiet_ = p == 0 ? quiet_ + 1 : 0;

    // The window is the last lookahead_ + 1 frames: the one leaving the delay line now and
    // every one behind it. A queue of rising gains keeps its minimum at the front.
    while (windowSize_ > 0 && window_[windowHead_].first <= frame_ - cap) {
      windowHead_ = (windowHead_ + 1) % cap;
      --windowSize_;
    }
    while (windowSize_ > 0) {
      int back = (windowHead_ + windowSize_ - 1) % cap;
      if (window_[back].second < need) break;
      --windowSize_;
    }
    window_[(windowHead_ + windowSize_) % cap] = {frame_, need};
    ++windowSize_;
    float target = window_[windowHead_].second;
    gain_ += (target - gain_) * (target < gain_ ? attackCoef_ : releaseCoef_);

    if (lookahead_ > 0) {
      float* d = &delay_[static_cast<std::size_t>(delayPos_) * 2];
      float dl = d[0], dr = d[1];
      d[0] = l;
      d[1] = r;
      delayPos_ = delayPos_ + 1 < lookahead_ ? delayPos_ + 1 : 0;
      l = dl;
      r = dr;
    }
    l *= gain_;
    r *= gain_;
    auto soft = [&](float v) {
      float a = std::fabs(v);
      if (a <= threshold_) return v;
      float y = threshold_ + knee * std::tanh((a - threshold_) / knee);
      return v < 0 ? -y : y;
    };
    frame[0] = soft(l);
    frame[1] = soft(r);
  }
}

}  // namespace engine
