#pragma once
// A pointer to one of the physics library's own objects (a body, a fixture, a joint of the
// simulation behind it), opaque everywhere else: the components keep their simulation objects
// without any public header naming the simulation's types. Only the physics library completes
// the tags (each names the type it stands for), so only there does a handle convert to and
// from that type, or reach through to it.
#include <cstddef>
#include <type_traits>

namespace engine::detail {

struct PhysicsBodyTag;
struct PhysicsFixtureTag;
struct PhysicsJointTag;

template <class Tag>
class NativeHandle {
 public:
  NativeHandle() = default;
  // Implicit, as a pointer is: a null, or the native pointer the handle hides. The templates are
  // checked only where they are used, inside the physics library, where the tag is complete.
  NativeHandle(std::nullptr_t) {}
  template <class T>
  NativeHandle(T* p) : p_(p) {
    static_assert(std::is_same_v<T, typename Tag::Type>, "a handle holds only the type its tag names");
  }

  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }
  bool operator==(const NativeHandle& o) const { return p_ == o.p_; }

  auto get() const { return static_cast<typename Tag::Type*>(p_); }
  auto operator->() const { return get(); }
  template <class T>
  operator T*() const {
    static_assert(std::is_same_v<std::remove_const_t<T>, typename Tag::Type>,
                  "a handle gives only the type its tag names");
    return get();
  }

 private:
  void* p_ = nullptr;
};

using BodyHandle = NativeHandle<PhysicsBodyTag>;
using FixtureHandle = NativeHandle<PhysicsFixtureTag>;
using JointHandle = NativeHandle<PhysicsJointTag>;

}  // namespace engine::detail
