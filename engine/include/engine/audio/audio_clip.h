#pragma once
// Audio clips: decoded sound data (float samples, one or two channels) with its length.
// A clip is immutable once made, so the mixer's thread may read it while the game holds it;
// share it as AudioClipPtr. Clips load from WAV files (PCM 8/16/24/32-bit, 32-bit float).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // `samples` are interleaved frames of `channels` (1 or 2) values in -1..1.
  static AudioClipPtr Create(std::string name, int channels, int frequency, std::vector<float> samples);

  // Decodes WAV bytes. On malformed or unsupported data: null, with the reason in `error`.
  static AudioClipPtr FromWav(std::string name, const std::uint8_t* data, std::size_t size, std::string& error);

  // Loads a WAV file; a relative path is taken under the assets folder. Clips are shared:
  // loading one path twice while the first clip lives gives the same clip. On failure: null,
  // and an error line in the log naming the file and the reason.
  static AudioClipPtr Load(const std::string& path);

  const std::string& name() const { return name_; }  // the path it was loaded from, or given
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  std::int64_t samples() const { return frames_; }  // frames (one value per channel each)
  float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
  const std::vector<float>& data() const { return data_; }

 private:
  AudioClip() = default;
  std::string name_;
  int channels_ = 1;
  int frequency_ = 44100;
  std::int64_t frames_ = 0;
  std::vector<float> data_;
};

}  // namespace engine
