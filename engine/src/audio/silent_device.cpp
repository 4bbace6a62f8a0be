#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

void SilentAudioDevice::Advance(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  const int rate = mixer_.sampleRate();
  pending_ += seconds * rate;
  // Whole frames only; the fraction waits for the next call. Frame times come as floats
  // (0.02f is 0.0199999996): a remainder within a thousandth of a frame counts as the whole
  // frame, and the overshoot is carried (as a negative remainder), so nothing drifts.
  auto frames = static_cast<long long>(std::floor(pending_ + 1e-3));
  pending_ -= static_cast<double>(frames);
  if (!capture_) {
    // Nobody hears this output: the voices and the clock move on, nothing is rendered.
    while (frames > 0) {
      const auto n = static_cast<int>(std::min(frames, static_cast<long long>(1) << 30));
      mixer_.Skip(n);
      frames -= n;
    }
    return;
  }
  constexpr long long kChunk = 1024;
  buffer_.resize(2 * kChunk);
  while (frames > 0) {
    int n = static_cast<int>(std::min(frames, kChunk));
    mixer_.Mix(buffer_.data(), n);
    for (int i = 0; i < 2 * n; ++i) peak_ = std::max(peak_, std::fabs(buffer_[static_cast<std::size_t>(i)]));
    if (capture_)
      captured_.insert(captured_.end(), buffer_.begin(), buffer_.begin() + 2 * static_cast<std::ptrdiff_t>(n));
    frames -= n;
  }
}

void SilentAudioDevice::SetCapture(bool capture) {
  capture_ = capture;
  if (!capture) captured_.clear();
}

}  // namespace engine
