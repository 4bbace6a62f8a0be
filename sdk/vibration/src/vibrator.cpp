/*
 * Models the motor as a deadline: Call turns a request into the moment the vibration ends, and
 * vibrating compares that moment with a steady clock. One mutex guards the deadline and the record
 * of accepted calls, so requests and queries may come from different threads.
 */
#include "sdk/vibration/vibrator.h"

#include <algorithm>
#include <numeric>

namespace sdk::vibration {
namespace {
// Android refuses longer single requests; the stand-in keeps to the same bound.
constexpr std::int64_t kMaxMilliseconds = 60'000;
}  // namespace

bool Vibrator::Call(const std::string& method, const std::vector<std::int64_t>& args) {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  if (method == "VibrateForGivenDuration") {
    // A missing or negative duration becomes 0, which ends a running vibration at once; 90000
    // becomes 60000.
    std::int64_t ms = args.empty() ? 0 : std::clamp<std::int64_t>(args[0], 0, kMaxMilliseconds);
    until_ = now + std::chrono::milliseconds(ms);
  } else if (method == "StopVibrate") {
    until_ = now;
  } else if (method == "CustomVibrate") {
    std::int64_t total = 0;
    // Entries are clamped before adding, so 100, -5 and 70000 count as 100 + 0 + 60000, which the
    // next line caps at 60000.
    for (std::int64_t t : args) total += std::clamp<std::int64_t>(t, 0, kMaxMilliseconds);
    until_ = now + std::chrono::milliseconds(std::min(total, kMaxMilliseconds));
    lastPattern_ = args;
  } else {
    // Leaves the deadline, the count and the last method untouched.
    return false;
  }
  ++calls_;
  lastMethod_ = method;
  return true;
}

bool Vibrator::vibrating() const {
  std::lock_guard lock(mutex_);
  return Clock::now() < until_;
}
int Vibrator::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}
std::string Vibrator::lastMethod() const {
  std::lock_guard lock(mutex_);
  return lastMethod_;
}
std::vector<std::int64_t> Vibrator::lastPattern() const {
  std::lock_guard lock(mutex_);
  return lastPattern_;
}

std::shared_ptr<Vibrator> Vibrator::Shared() {
  static std::shared_ptr<Vibrator> shared = std::make_shared<Vibrator>();
  return shared;
}

void InstallVibratorPlugin() {
  PluginClasses::Register(kPluginClassName, [] { return std::static_pointer_cast<PluginObject>(Vibrator::Shared()); });
}

}  // namespace sdk::vibration
