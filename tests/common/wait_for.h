#pragma once
// Polls a condition that another thread (a stand-in SDK's callbacks) makes true.
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// True once `done` holds; false when `timeout` passed first. Polls every `poll`.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(2),
                    std::chrono::microseconds poll = std::chrono::milliseconds(1)) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(poll);
  }
  return true;
}

}  // namespace testing_support
