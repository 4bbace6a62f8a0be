#pragma once
// A multicast event slot: an immutable, ordered list of handlers, swapped as a whole. Joining
// and leaving build a new list and install it with a compare-and-swap, retrying when another
// thread changed the slot in between; raising reads the slot once and calls that snapshot, so
// a handler that joins or leaves during a raise changes only later raises, and raising takes
// no lock and copies nothing.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/Delegate.h"

namespace game {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
 public:
  using Handler = Delegate<void(Args...)>;

  // Appends `h` (a handler may be subscribed more than once; each entry is called).
  void Subscribe(const Handler& h) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = std::make_shared<List>();
      if (seen) {
        next->reserve(seen->size() + 1);
        *next = *seen;
      }
      next->push_back(h);
      if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  // Removes the last entry equal to `h`; a handler that is not subscribed changes nothing.
  void Unsubscribe(const Handler& h) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      if (!seen) return;
      std::size_t at = seen->size();
      for (std::size_t i = seen->size(); i-- > 0;)
        if ((*seen)[i] == h) {
          at = i;
          break;
        }
      if (at == seen->size()) return;
      std::shared_ptr<const List> next;
      if (seen->size() > 1) {
        auto rest = std::make_shared<List>();
        rest->reserve(seen->size() - 1);
        for (std::size_t i = 0; i < seen->size(); ++i)
          if (i != at) rest->push_back((*seen)[i]);
        next = std::move(rest);
      }
      if (list_.compare_exchange_weak(seen, next)) return;
    }
  }

  Event& operator+=(const Handler& h) {
    Subscribe(h);
    return *this;
  }
  Event& operator-=(const Handler& h) {
    Unsubscribe(h);
    return *this;
  }

  // Calls every handler of the current list, in subscription order. Nothing without handlers.
  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = list_.load(std::memory_order_acquire);
    if (!snapshot) return;
    for (const Handler& h : *snapshot) h(args...);
  }

  std::size_t Count() const {
    auto snapshot = list_.load(std::memory_order_acquire);
    return snapshot ? snapshot->size() : 0;
  }
  bool Empty() const { return Count() == 0; }

 private:
  using List = std::vector<Handler>;
  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace game
