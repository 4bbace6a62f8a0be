/*
 * Worker threads push calls into a mutex-guarded inbox, and Drain takes them out and runs them.
 * The queue owns the inbox while posters hold it weakly, so a poster may outlive the queue.
 */
#include "ads/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/context.h"
#include "engine/log.h"

namespace game {

MainThreadQueue::MainThreadQueue() : inbox_(std::make_shared<Inbox>()) {}

MainThreadQueue::~MainThreadQueue() {
  // Declared before the lock, so the dropped calls and whatever they captured are destroyed after
  // the mutex is released.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(inbox_->mutex);
  inbox_->open = false;
  dropped.swap(inbox_->items);
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(inbox_->mutex);
    // Swapping the list out lets the calls run without the lock, so a handler can post again
    // without deadlock.
    batch.swap(inbox_->items);
  }
  for (auto& call : batch) {
    try {
      call();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("An SDK callback failed on the main thread: ") + e.what());
    } catch (...) {
      engine::Log::Error("An SDK callback failed on the main thread");
    }
  }
  return batch.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(inbox_->mutex);
  return inbox_->items.size();
}

MainThreadQueue& MainThreadQueue::Of(engine::Context& ctx) {
  if (auto* q = ctx.GetSystem<MainThreadQueue>()) return *q;
  return ctx.AddSystem<MainThreadQueue>();
}

MainThreadQueue& MainThreadQueue::Current() { return Of(engine::Context::Current()); }

MainThreadQueue::Poster MainThreadQueue::poster() const {
  std::weak_ptr<Inbox> weak = inbox_;
  return [weak](std::function<void()> call) {
    std::shared_ptr<Inbox> inbox = weak.lock();
    if (!inbox) return;
    std::lock_guard lock(inbox->mutex);
    // The queue may close between the weak lock and the mutex, so the flag is still checked.
    if (inbox->open) inbox->items.push_back(std::move(call));
  };
}

}  // namespace game
