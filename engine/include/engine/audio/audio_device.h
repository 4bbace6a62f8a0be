#pragma once
// Where the mixer's output goes. The SDL device pulls buffers on its own thread in real
// time; the silent twin renders only when told how much time has passed, so a run stepped
// with a fixed frame time hears (and can assert) exactly the same thing every time.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioMixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool realtime() const = 0;
  // Silent twin: renders `seconds` of output. Real devices keep their own time and ignore it.
  virtual void Advance(double /*seconds*/) {}
};

class SilentAudioDevice : public AudioDevice {
 public:
  explicit SilentAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  bool realtime() const override { return false; }
  // Moves the mixer on by the whole frames that `seconds` add up to; the fraction is carried to
  // the next call, so the clock never drifts from the sum of the times given. Only a capturing
  // device renders them: otherwise nobody hears the output, and the mixer skips them (voices
  // still play out and end on the same frame).
  void Advance(double seconds) override;

  // Renders and keeps every frame (interleaved stereo) for inspection; off by default.
  void SetCapture(bool capture);
  const std::vector<float>& captured() const { return captured_; }
  void ClearCapture() { captured_.clear(); }
  // The largest absolute sample rendered (while capturing) since the last reset.
  float peak() const { return peak_; }
  void ResetPeak() { peak_ = 0; }

 private:
  AudioMixer& mixer_;
  double pending_ = 0;  // seconds not yet rendered (less than one frame)
  std::vector<float> buffer_;
  std::vector<float> captured_;
  bool capture_ = false;
  float peak_ = 0;
};

class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the default output (stereo float, `preferredRate` or what the device grants; the
  // mixer's rate is set to it) and starts it. Null, with a warning, when there is no device.
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, int preferredRate = 48000, int bufferFrames = 1024);
  ~SdlAudioDevice() override;
  bool realtime() const override { return true; }
  int rate() const { return rate_; }

 private:
  SdlAudioDevice() = default;
  std::uint32_t device_ = 0;
  int rate_ = 0;
  bool ownsSubsystem_ = false;
};

}  // namespace engine
