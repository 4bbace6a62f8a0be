#pragma once
// A handler of a bus event: a receiver plus one of its operations. Two handlers are equal when
// both the receiver and the operation are, so a subscriber leaves an event with a freshly made
// handler of the same receiver and operation:
//
//   GameEvent::OnTouchDrag += GameEvent::TouchDrag::Of<&DragManager::OnTouchDrag>(this);
//   GameEvent::OnTouchDrag -= GameEvent::TouchDrag::Of<&DragManager::OnTouchDrag>(this);
//
// A receiver that is an engine object is watched: once it has been destroyed its handler is
// skipped, so a subscriber that forgot to leave never becomes a dangling call.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/ref.h"

namespace game {

namespace detail {
// One writable byte per bound operation: its address names the operation. (Writable, so the
// linker never folds two of them together.)
template <auto Method>
inline char kOperationTag = 0;
}  // namespace detail

template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
 public:
  Delegate() = default;

  // A member function of `receiver`.
  template <auto Method, class C>
  static Delegate Of(C* receiver) {
    static_assert(std::is_member_function_pointer_v<decltype(Method)>);
    Delegate d;
    d.receiver_ = receiver;
    d.op_ = &detail::kOperationTag<Method>;
    d.thunk_ = [](const Delegate& self, Args... args) {
      (static_cast<C*>(const_cast<void*>(self.receiver_))->*Method)(std::forward<Args>(args)...);
    };
    if constexpr (std::is_base_of_v<engine::Object, C>) {
      if (receiver) d.life_ = receiver->Token();
    }
    return d;
  }

  // A free function (or a static member).
  template <void (*Function)(Args...)>
  static Delegate Of() {
    Delegate d;
    d.op_ = &detail::kOperationTag<Function>;
    d.thunk_ = [](const Delegate&, Args... args) { Function(std::forward<Args>(args)...); };
    return d;
  }

  // Any callable, told apart from others by (`receiver`, `key`). When `watch` is given the
  // handler is skipped once that engine object has been destroyed.
  static Delegate Callable(const void* receiver, const void* key, std::function<void(Args...)> fn,
                           const engine::Object* watch = nullptr) {
    Delegate d;
    d.receiver_ = receiver;
    d.op_ = key;
    d.fn_ = std::make_shared<const std::function<void(Args...)>>(std::move(fn));
    d.thunk_ = [](const Delegate& self, Args... args) {
      if (*self.fn_) (*self.fn_)(std::forward<Args>(args)...);
    };
    if (watch) d.life_ = watch->Token();
    return d;
  }

  void operator()(Args... args) const {
    if (!thunk_ || (life_ && !life_->alive)) return;
    thunk_(*this, std::forward<Args>(args)...);
  }
  explicit operator bool() const { return thunk_ != nullptr; }
  // False once a watched receiver has been destroyed.
  bool ReceiverAlive() const { return !life_ || life_->alive; }
  const void* receiver() const { return receiver_; }

  friend bool operator==(const Delegate& a, const Delegate& b) { return a.receiver_ == b.receiver_ && a.op_ == b.op_; }

 private:
  using Thunk = void (*)(const Delegate&, Args...);
  const void* receiver_ = nullptr;
  const void* op_ = nullptr;
  Thunk thunk_ = nullptr;
  std::shared_ptr<engine::LifeToken> life_;
  std::shared_ptr<const std::function<void(Args...)>> fn_;
};

}  // namespace game
