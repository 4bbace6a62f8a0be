#include "worker.h"

#include <exception>
#include <string>

#include "engine/log.h"

namespace mobileads::detail {

Worker& Worker::Instance() {
  static Worker worker;
  return worker;
}

Worker::~Worker() { Shutdown(); }

void Worker::Post(std::chrono::milliseconds delay, std::function<void()> task) {
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) {
    std::uint64_t generation = ++generation_;
    thread_ = std::thread([this, generation] { Run(generation); });
    threadId_ = thread_.get_id();
  }
  tasks_.emplace(std::make_pair(Clock::now() + delay, ++sequence_), std::move(task));
  wake_.notify_one();
}

void Worker::Shutdown() {
  std::thread t;
  // Dropped tasks are destroyed outside the lock: their captures may post again.
  std::multimap<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    ++generation_;  // the running thread's loop ends; a later post starts a new thread
    dropped.swap(tasks_);
    t = std::move(thread_);
    wake_.notify_all();
  }
  if (t.joinable()) t.join();
  dropped.clear();
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) threadId_ = {};
}

bool Worker::OnWorkerThread() const {
  std::lock_guard lock(mutex_);
  return std::this_thread::get_id() == threadId_;
}

bool Worker::busy() const {
  std::lock_guard lock(mutex_);
  return running_ || !tasks_.empty();
}

void Worker::Run(std::uint64_t generation) {
  std::unique_lock lock(mutex_);
  while (generation == generation_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    if (first->first.first > Clock::now()) {
      wake_.wait_until(lock, first->first.first);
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
}

}  // namespace mobileads::detail
