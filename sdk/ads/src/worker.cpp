#include "worker.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/log.h"

namespace mobileads::detail {
namespace {

double RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// How long a driven advance waits for the tasks it made due: they are small, so this only
// matters when a handler blocks, which must not stall the game for good. It is generous
// because on a loaded machine (a CI runner building and testing at once) the worker thread
// may wait a long time for a core.
constexpr auto kSettleLimit = std::chrono::seconds(2);
// Due times are sums of seconds on a clock that may read thousands of seconds: a callback due
// "now" can land a rounding error later than the sum of the moves that reach it.
constexpr double kDueSlack = 1e-6;

}  // namespace

Worker& Worker::Instance() {
  static Worker worker;
  return worker;
}

Worker::~Worker() { Shutdown(); }

double Worker::NowLocked() const { return driven_ ? drivenNow_ : RealSeconds(); }

double Worker::Now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

void Worker::Post(double delaySeconds, std::function<void()> task) {
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) {
    std::uint64_t generation = ++generation_;
    thread_ = std::thread([this, generation] { Run(generation); });
    threadId_ = thread_.get_id();
  }
  tasks_.emplace(std::make_pair(NowLocked() + std::max(delaySeconds, 0.0), ++sequence_), std::move(task));
  wake_.notify_one();
}

void Worker::Shutdown() {
  std::thread t;
  // Dropped tasks are destroyed outside the lock: their captures may post again.
  std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    ++generation_;  // the running thread's loop ends; a later post starts a new thread
    dropped.swap(tasks_);
    t = std::move(thread_);
    driven_ = false;
    wake_.notify_all();
  }
  if (t.joinable()) t.join();
  dropped.clear();
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) threadId_ = {};
  settled_.notify_all();
}

bool Worker::OnWorkerThread() const {
  std::lock_guard lock(mutex_);
  return std::this_thread::get_id() == threadId_;
}

bool Worker::busy() const {
  std::lock_guard lock(mutex_);
  return running_ || !tasks_.empty();
}

void Worker::Drive(bool driven) {
  std::lock_guard lock(mutex_);
  if (driven == driven_) return;
  // The clock goes on from where it is, so what is pending keeps its place in time.
  drivenNow_ = RealSeconds();
  driven_ = driven;
  wake_.notify_all();
}

bool Worker::driven() const {
  std::lock_guard lock(mutex_);
  return driven_;
}

bool Worker::SettledLocked() const {
  return !running_ && (tasks_.empty() || tasks_.begin()->first.first > drivenNow_ + kDueSlack || !thread_.joinable());
}

void Worker::Advance(double seconds) {
  std::unique_lock lock(mutex_);
  if (!driven_) return;
  if (seconds > 0) drivenNow_ += seconds;
  wake_.notify_all();
  settled_.wait_for(lock, kSettleLimit, [this] { return !driven_ || SettledLocked(); });
}

void Worker::Run(std::uint64_t generation) {
  std::unique_lock lock(mutex_);
  while (generation == generation_) {
    if (tasks_.empty()) {
      settled_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    const double due = first->first.first;
    const double now = NowLocked();
    if (due > now + kDueSlack) {
      settled_.notify_all();
      if (driven_)
        wake_.wait(lock);
      else
        wake_.wait_for(lock, std::chrono::duration<double>(due - now));
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks_.erase(first);
    running_ = true;
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Ad SDK task failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("Ad SDK task failed");
    }
    task = nullptr;  // its captures may post again, so they go before the lock is taken
    lock.lock();
    running_ = false;
  }
  settled_.notify_all();
}

}  // namespace mobileads::detail
