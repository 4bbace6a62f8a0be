#pragma once
// Handlers of an interface event (a button's tap, a slider's change), called in order: first
// the calls bound in scene data, then the handlers added in code, each in the order it was
// added. The list is copied before a raise, so a handler may add or remove handlers (or make
// its widget non-interactable) without changing the raise under way.
//
// A call bound in scene data names an object, a method registered for a component type, and
// an optional argument:
//   "onClick": [{"target": "Canvas/Manager", "method": "CanvasManager.TabSelect", "argument": "Character"}]
// A method that takes a float and has no argument in the data receives the event's own value
// (a slider's new value). Methods are registered by the game before its scenes load:
//   engine::RegisterUiMethod<CanvasManager>("CanvasManager.TabSelect", &CanvasManager::TabSelect);
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {

enum class UiArgKind { None, String, Int, Float, Bool };

// A registered method: calls it on the component of its type on `target`. False when the
// target has no such component (the caller logs).
struct UiMethod {
  UiArgKind arg = UiArgKind::None;
  std::function<bool(GameObject& target, const Json& argument)> invoke;
};

class UiMethodRegistry {
 public:
  static UiMethodRegistry& Instance();
  void Add(const std::string& name, UiMethod m) { methods_[name] = std::move(m); }
  const UiMethod* Find(const std::string& name) const;

 private:
  std::unordered_map<std::string, UiMethod> methods_;
};

namespace detail {
template <class A>
constexpr UiArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, std::string>) return UiArgKind::String;
  if constexpr (std::is_same_v<D, bool>) return UiArgKind::Bool;
  if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return UiArgKind::Int;
  if constexpr (std::is_floating_point_v<D>) return UiArgKind::Float;
  return UiArgKind::None;
}
// J is the JSON type, deduced: the conversion compiles where a method is registered, which
// includes engine/json.h, and this header needs the type declared only.
template <class A, class J>
std::decay_t<A> ArgFrom(const J& j) {
  using D = std::decay_t<A>;
  if constexpr (std::is_enum_v<D>)
    return static_cast<D>(j.template get<int>());
  else
    return j.template get<D>();
}
}  // namespace detail

// Registers `T::method` under `name` (idempotent; a second registration replaces the first).
template <class T>
void RegisterUiMethod(const std::string& name, void (T::*method)()) {
  UiMethodRegistry::Instance().Add(name, {UiArgKind::None, [method](GameObject& go, const Json&) {
                                            T* c = go.GetComponent<T>();
                                            if (!c) return false;
                                            (c->*method)();
                                            return true;
                                          }});
}
template <class T, class A>
void RegisterUiMethod(const std::string& name, void (T::*method)(A)) {
  constexpr UiArgKind kind = detail::ArgKindOf<A>();
  static_assert(kind != UiArgKind::None, "a bound method takes a string, an integer, a float or a bool");
  UiMethodRegistry::Instance().Add(name, {kind, [method](GameObject& go, const Json& arg) {
                                            T* c = go.GetComponent<T>();
                                            if (!c) return false;
                                            (c->*method)(detail::ArgFrom<A>(arg));
                                            return true;
                                          }});
}

// A method of the object itself rather than of one of its components.
template <class A>
void RegisterUiObjectMethod(const std::string& name, void (*method)(GameObject&, A)) {
  constexpr UiArgKind kind = detail::ArgKindOf<A>();
  UiMethodRegistry::Instance().Add(name, {kind, [method](GameObject& go, const Json& arg) {
                                            method(go, detail::ArgFrom<A>(arg));
                                            return true;
                                          }});
}

// The engine's own bindable methods (RegisterUiComponents registers them):
//   "GameObject.SetActive" (bool), "Text.SetText" (string), "Slider.SetValue" (number),
//   "Button.SetInteractable" (bool), "Image.SetFillAmount" (number)
void RegisterBuiltinUiMethods();

// One call bound in data.
struct UiCall {
  Ref<GameObject> target;
  std::string method;
  // Null: none (or the event's value). Shared by the copies a template makes, so this header
  // needs the JSON type declared only.
  std::shared_ptr<const Json> argument;
  bool hasTarget = false;
};

template <>
struct FieldTraits<UiCall> {
  static void Read(const Json& j, UiCall& v, LoadContext& ctx);
  static void Remap(UiCall& v, const Remap& r);
  static Json Write(const UiCall& v);
};

// Runs a bound call; `value` is the event's own value, if it has one.
void InvokeUiCall(const UiCall& call, std::optional<float> value);

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;
  UiEvent() = default;
  // A copy (a template instantiated) takes the bound calls only: handlers added in code belong
  // to the original's owners.
  UiEvent(const UiEvent& o) : calls_(o.calls_) {}
  UiEvent& operator=(const UiEvent& o) {
    if (this != &o) {
      calls_ = o.calls_;
      handlers_.clear();
    }
    return *this;
  }

  // Returns an id for RemoveListener.
  int AddListener(Handler h) {
    handlers_.emplace_back(++nextId_, std::move(h));
    return nextId_;
  }
  void RemoveListener(int id) {
    std::erase_if(handlers_, [id](const auto& p) { return p.first == id; });
  }
  void RemoveAllListeners() { handlers_.clear(); }
  std::size_t listenerCount() const { return handlers_.size(); }

  void Invoke(Args... args) const {
    auto calls = calls_;
    auto handlers = handlers_;
    std::optional<float> value;
    if constexpr (sizeof...(Args) == 1) value = ValueOf(args...);
    for (const UiCall& c : calls) InvokeUiCall(c, value);
    for (const auto& [id, h] : handlers)
      if (h) h(args...);
  }

  // The calls from scene data (the component's reflected field).
  std::vector<UiCall> calls_;

 private:
  template <class A>
  static std::optional<float> ValueOf(A a) {
    if constexpr (std::is_arithmetic_v<A>)
      return static_cast<float>(a);
    else
      return std::nullopt;
  }
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 0;
};

// The bound calls of a UiEvent field, as a list.
void ReadUiCalls(const Json& j, std::vector<UiCall>& calls, LoadContext& ctx);
void RemapUiCalls(std::vector<UiCall>& calls, const Remap& r);
Json WriteUiCalls(const std::vector<UiCall>& calls);

// A UiEvent field of a component reads and writes its bound calls. Write's type is deduced
// where the field is reflected, which includes engine/serialize.h.
template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
  static void Read(const Json& j, UiEvent<Args...>& v, LoadContext& ctx) { ReadUiCalls(j, v.calls_, ctx); }
  static void Remap(UiEvent<Args...>& v, const Remap& r) { RemapUiCalls(v.calls_, r); }
  static auto Write(const UiEvent<Args...>& v) { return WriteUiCalls(v.calls_); }
};

}  // namespace engine
