#pragma once
// The SDK's delivery thread: tasks run in due-time order (posting order for equal times) on
// one worker thread, as a real SDK delivers its callbacks off the app's main thread. The
// thread starts with the first task and ends with Shutdown, which drops what is pending.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace mobileads::detail {

class Worker {
 public:
  using Clock = std::chrono::steady_clock;

  static Worker& Instance();
  ~Worker();

  void Post(std::chrono::milliseconds delay, std::function<void()> task);
  // Drops pending tasks and joins the thread (waiting for a task that is running). Must not
  // be called from a task.
  void Shutdown();
  // True while a task is queued or running.
  bool busy() const;
  bool OnWorkerThread() const;

 private:
  void Run(std::uint64_t generation);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> tasks_;
  std::uint64_t sequence_ = 0;
  bool running_ = false;  // a task is executing
  std::uint64_t generation_ = 0;
  std::thread thread_;
  std::thread::id threadId_;
};

}  // namespace mobileads::detail
