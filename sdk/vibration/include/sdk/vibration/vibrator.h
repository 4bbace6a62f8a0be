#pragma once
// The stand-in for the phone's vibration plug-in. It keeps what it was asked to do (a
// desktop has no motor): whether it is vibrating, until when, and the last pattern. Its
// methods are "VibrateForGivenDuration" (milliseconds), "StopVibrate" and "CustomVibrate"
// (a pattern of off and on times in milliseconds, starting with an off time).
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/vibration/platform_plugin.h"

namespace sdk::vibration {

inline constexpr const char* kPluginClassName = "com.ragdollyard.vibration.Vibrator";

class Vibrator : public PluginObject {
 public:
  using Clock = std::chrono::steady_clock;

  bool Call(const std::string& method, const std::vector<std::int64_t>& args) override;

  // Whether the motor would be running now.
  bool vibrating() const;
  int calls() const;
  std::string lastMethod() const;
  std::vector<std::int64_t> lastPattern() const;

  // The one instance behind the plug-in class (made on first use).
  static std::shared_ptr<Vibrator> Shared();

 private:
  mutable std::mutex mutex_;
  Clock::time_point until_{};
  int calls_ = 0;
  std::string lastMethod_;
  std::vector<std::int64_t> lastPattern_;
};

// Registers the stand-in under kPluginClassName (idempotent).
void InstallVibratorPlugin();

}  // namespace sdk::vibration
