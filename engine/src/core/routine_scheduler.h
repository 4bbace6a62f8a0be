#pragma once
// Runs the timed routines of one context. Entries are resumed in start order; an entry that
// is stopped while it runs is reclaimed when it next suspends.
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class Component;
class Context;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Context& ctx) : ctx_(ctx) {}
  ~RoutineScheduler();

  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  // Resumes the routines whose wait is over. `endOfFrame` resumes the end-of-frame waits.
  void Tick(bool endOfFrame);
  // The owner of the routine whose promise is `promise` (for nested starts).
  Component* OwnerOf(const void* promise) const;
  std::size_t count() const;

 private:
  using Handle = std::coroutine_handle<Routine::promise_type>;
  struct Entry {
    Handle h;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    std::shared_ptr<RoutineControl> control;
    bool running = false;
  };
  // Resumes one entry; false when it ended (the entry is then released).
  bool Resume(Entry& e);
  bool Ready(const Entry& e, bool endOfFrame) const;
  void Release(Entry& e, RoutineState final);

  Context& ctx_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int depth_ = 0;
};

}  // namespace engine
