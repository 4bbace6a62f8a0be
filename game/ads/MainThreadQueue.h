#pragma once
// Brings SDK callbacks to the main thread. The ad and app-services SDKs answer on their own
// worker threads; a callback wrapped with OnMainThread only queues its call there, and the
// queue is drained once per frame, at the start of the frame, before any behaviour runs. So
// every handler of the game's ads runs on the main thread, between frames' work, in the order
// the SDK delivered the callbacks.
//
// The queue belongs to one context. A callback that arrives after its context has gone is
// dropped, never run against a dead game.
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/system.h"

namespace engine {
class Context;
}

namespace game {

class MainThreadQueue : public engine::System {
 public:
  struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    bool open = true;
  };
  using Poster = std::function<void(std::function<void()>)>;

  MainThreadQueue();
  ~MainThreadQueue() override;

  void BeginFrame() override { Drain(); }
  // Runs the calls queued so far, in arrival order; calls queued meanwhile wait for the next
  // drain. A call that throws is logged and the others still run. Returns the calls run.
  std::size_t Drain();
  std::size_t pending() const;

  // The queue of `ctx`, added to it on first use. Make it outside the systems' own hooks (the
  // ad behaviours do so when they wake), since adding a system while systems run is unsafe.
  static MainThreadQueue& Of(engine::Context& ctx);
  static MainThreadQueue& Current();

  // A function any thread may call to queue a call here.
  Poster poster() const;

 private:
  std::shared_ptr<Inbox> inbox_;
};

// Wraps `handler` as a callback that any thread may call: the arguments are copied and the
// handler runs on the main thread at the next drain of the current context's queue. Call this
// on the main thread.
template <class... Args, class F>
std::function<void(Args...)> OnMainThread(F handler) {
  MainThreadQueue::Poster post = MainThreadQueue::Current().poster();
  return [post, handler = std::move(handler)](Args... args) {
    post([handler, tuple = std::make_tuple(std::decay_t<Args>(std::move(args))...)]() mutable {
      std::apply(handler, std::move(tuple));
    });
  };
}

}  // namespace game
