#pragma once
// The SDK's delivery thread: tasks run in due-time order (posting order for equal times) on
// one worker thread, as a real SDK delivers its callbacks off the app's main thread. The
// thread starts with the first task and ends with Shutdown, which drops what is pending.
//
// Time is the SDK's clock: real time, or, once a host drives it, the time the host has
// advanced it to (a game advances it by its frames, so a run that steps faster or slower than
// real time sees the same latencies in its own time, and a fixed-step run gets its callbacks
// at the same frames every time).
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
  static Worker& Instance();
  ~Worker();

  void Post(double delaySeconds, std::function<void()> task);
  // Drops pending tasks and joins the thread (waiting for a task that is running); the clock
  // goes back to real time. Must not be called from a task.
  void Shutdown();
  // True while a task is queued or running.
  bool busy() const;
  bool OnWorkerThread() const;

  // The SDK's clock in seconds.
  double Now() const;
  // Hands the clock to the host (from the current time on), or back to real time.
  void Drive(bool driven);
  bool driven() const;
  // Moves a driven clock on by `seconds`, then waits (briefly, in real time) until every task
  // now due has run, so the host sees their results before it goes on. Not from a task.
  void Advance(double seconds);

 private:
  void Run(std::uint64_t generation);
  double NowLocked() const;
  bool SettledLocked() const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable settled_;
  std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> tasks_;
  std::uint64_t sequence_ = 0;
  bool running_ = false;  // a task is executing
  std::uint64_t generation_ = 0;
  bool driven_ = false;
  double drivenNow_ = 0;
  std::thread thread_;
  std::thread::id threadId_;
};

}  // namespace mobileads::detail
