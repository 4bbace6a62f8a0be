#pragma once
// An event of an ad object. Handlers are added from any thread and are called on the SDK's
// worker thread, in the order they were added; a handler that throws is logged and the next
// one still runs. Handlers must not assume the main thread: hop there themselves.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace mobileads {

namespace detail {
void ReportHandlerError(const char* what);
}

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns a token for Remove.
  std::uint64_t Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++nextId_, std::move(handler));
    return nextId_;
  }
  std::uint64_t operator+=(Handler handler) { return Add(std::move(handler)); }
  void Remove(std::uint64_t token) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return handlers_.empty();
  }

  // Calls a snapshot of the handlers, so a handler may add or remove handlers.
  void Raise(const Args&... args) const {
    std::vector<std::pair<std::uint64_t, Handler>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    for (auto& [id, h] : snapshot) {
      if (!h) continue;
      try {
        h(args...);
      } catch (const std::exception& e) {
        detail::ReportHandlerError(e.what());
      } catch (...) {
        detail::ReportHandlerError("unknown error");
      }
    }
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::uint64_t, Handler>> handlers_;
  std::uint64_t nextId_ = 0;
};

}  // namespace mobileads
