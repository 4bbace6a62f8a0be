#pragma once
// Timed routines as C++20 coroutines. A function returning `Routine` may `co_await`:
//   NextFrame{}                      resume on the next frame
//   WaitForEndOfFrame{}              resume at the end of this frame (after rendering)
//   WaitForSeconds(s)                resume once `s` seconds of scaled time have passed (at
//                                    least one frame later, even for 0)
//   WaitForSecondsRealtime(s)        the same in unscaled time
//   WaitUntil{pred} / WaitWhile{pred} test once per frame, from the next frame on
//   another Routine or a RoutineHandle: resume once that routine has ended
// Starting a routine runs it at once, inside the starting call, up to its first wait. The
// engine then resumes it once per frame on the main thread, after the frame ticks. A routine
// belongs to the component that started it (and stops when that component's object is
// deactivated or destroyed) or to no component (the shared host's routines).
// An exception that escapes a routine ends that routine only; it is logged as an error.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

enum class RoutineState { Running, Finished, Stopped, Failed };

// Shared between the scheduler and every handle of one routine.
struct RoutineControl {
  RoutineState state = RoutineState::Running;
};

// A caller's view of a started routine. Default-constructed: none.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineControl> c) : control_(std::move(c)) {}
  bool valid() const { return control_ != nullptr; }
  RoutineState state() const { return control_ ? control_->state : RoutineState::Stopped; }
  bool running() const { return control_ && control_->state == RoutineState::Running; }
  const std::shared_ptr<RoutineControl>& control() const { return control_; }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.control_ == b.control_; }

 private:
  std::shared_ptr<RoutineControl> control_;
};

class Routine;

namespace detail {
enum class WaitKind { None, Frame, EndOfFrame, Seconds, Realtime, Until, While, Other };
struct WaitState {
  WaitKind kind = WaitKind::None;
  long long frame = 0;  // frame count when it suspended
  double until = 0;     // time to reach, scaled or unscaled by kind
  std::function<bool()> predicate;
  std::shared_ptr<RoutineControl> awaited;
};
// Records a wait against the current context's clock.
void BeginWait(WaitState& w, WaitKind kind, double seconds = 0);
// Starts `r` on the scheduler with the same owner as the routine awaiting it.
RoutineHandle StartNested(Routine&& r, const void* awaitingPromise);
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::WaitState wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(NextFrame) {
      detail::BeginWait(wait, detail::WaitKind::Frame);
      return {};
    }
    Suspend await_transform(WaitForEndOfFrame) {
      detail::BeginWait(wait, detail::WaitKind::EndOfFrame);
      return {};
    }
    Suspend await_transform(const WaitForSeconds& w) {
      detail::BeginWait(wait, detail::WaitKind::Seconds, w.seconds);
      return {};
    }
    Suspend await_transform(const WaitForSecondsRealtime& w) {
      detail::BeginWait(wait, detail::WaitKind::Realtime, w.seconds);
      return {};
    }
    Suspend await_transform(WaitUntil w) {
      detail::BeginWait(wait, detail::WaitKind::Until);
      wait.predicate = std::move(w.predicate);
      return {};
    }
    Suspend await_transform(WaitWhile w) {
      detail::BeginWait(wait, detail::WaitKind::While);
      wait.predicate = std::move(w.predicate);
      return {};
    }
    Suspend await_transform(const RoutineHandle& h) {
      detail::BeginWait(wait, detail::WaitKind::Other);
      wait.awaited = h.control();
      return {};
    }
    Suspend await_transform(Routine&& r);
  };

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

inline Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine&& r) {
  RoutineHandle h = detail::StartNested(std::move(r), this);
  detail::BeginWait(wait, detail::WaitKind::Other);
  wait.awaited = h.control();
  return {};
}

// Starts a routine that belongs to no component (it runs until it ends or is stopped).
RoutineHandle StartUnownedRoutine(Routine routine);
void StopRoutine(const RoutineHandle& handle);

}  // namespace engine
