#pragma once
// The result of asynchronous SDK work. Continuations run on the thread that completes the
// task (the SDK's worker), or at once on the caller's thread when it has already completed;
// a continuation that must touch the app hops to the main thread itself.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace appservices {

template <class T>
class Task {
 public:
  using Continuation = std::function<void(const Task&)>;

  Task() : state_(std::make_shared<State>()) {}

  bool IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
  }
  // The value once completed; the default value before.
  T Result() const {
    std::lock_guard lock(state_->mutex);
    return state_->result;
  }
  void ContinueWith(Continuation fn) const {
    if (!fn) return;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->done) {
        state_->continuations.push_back(std::move(fn));
        return;
      }
    }
    fn(*this);
  }

  // The SDK's side: completes the task once; later calls are ignored.
  void SetResult(T value) const {
    std::vector<Continuation> run;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->done) return;
      state_->done = true;
      state_->result = std::move(value);
      run.swap(state_->continuations);
    }
    for (auto& fn : run) fn(*this);
  }

 private:
  struct State {
    std::mutex mutex;
    bool done = false;
    T result{};
    std::vector<Continuation> continuations;
  };
  std::shared_ptr<State> state_;
};

}  // namespace appservices
