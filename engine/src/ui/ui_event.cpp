/*
 * Loads, saves and runs calls that bind a named method to a target object. Reading looks the
 * method up in the registry and checks the argument against its kind, so a wrong binding fails at
 * load; methods have to be registered before that. InvokeUiCall looks the name up again, resolves
 * the target and passes on the stored argument or the event's value.
 */
#include "engine/ui/ui_event.h"

#include "engine/log.h"
#include "engine/serialize.h"

namespace engine {

UiMethodRegistry& UiMethodRegistry::Instance() {
  static UiMethodRegistry r;
  return r;
}

// The pointer leads into methods_, so it is good only while that entry stays. Null means unknown.
const UiMethod* UiMethodRegistry::Find(const std::string& name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : &it->second;
}

namespace {

// A missing argument arrives here as null. Int refuses 2.0, while Float also takes the integer 2.
bool ArgumentFits(UiArgKind kind, const Json& a) {
  switch (kind) {
    case UiArgKind::None:
      return a.is_null();
    case UiArgKind::String:
      return a.is_string();
    case UiArgKind::Int:
      return a.is_number_integer();
    case UiArgKind::Float:
      return a.is_null() || a.is_number();  // null: the event's value
    case UiArgKind::Bool:
      return a.is_boolean();
  }
  return false;
}

// Completes the message "method 'x' takes ..." in Read.
const char* KindName(UiArgKind kind) {
  switch (kind) {
    case UiArgKind::None:
      return "no argument";
    case UiArgKind::String:
      return "a string argument";
    case UiArgKind::Int:
      return "an integer argument";
    case UiArgKind::Float:
      return "a number argument (or none, for the event's value)";
    case UiArgKind::Bool:
      return "true or false";
  }
  return "?";
}

}  // namespace

// The value is reset first, so nothing of an earlier binding survives. The method is resolved
// before the argument, whose check needs its kind.
void FieldTraits<UiCall>::Read(const Json& j, UiCall& v, LoadContext& ctx) {
  v = UiCall{};
  if (!j.is_object()) return ctx.Fail("expected {\"target\": path, \"method\": name, \"argument\": value}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "argument")
      return ctx.Fail("unknown key '" + it.key() + "' in a bound call");
  if (!j.contains("method") || !j["method"].is_string()) return ctx.Fail("a bound call needs a \"method\" name");
  v.method = j["method"].get<std::string>();
  const UiMethod* m = UiMethodRegistry::Instance().Find(v.method);
  if (!m) return ctx.Fail("unknown method '" + v.method + "'");
  // An explicit null is stored as no argument, the same as leaving the key out; Write then omits
  // it.
  if (j.contains("argument") && !j["argument"].is_null()) v.argument = std::make_shared<const Json>(j["argument"]);
  if (!ArgumentFits(m->arg, v.argument ? *v.argument : Json()))
    return ctx.Fail("method '" + v.method + "' takes " + KindName(m->arg));
  if (!j.contains("target") || j["target"].is_null()) return ctx.Fail("a bound call needs a \"target\" object");
  // Lets InvokeUiCall tell a target that has gone, which is worth a warning, from one that was
  // never set.
  v.hasTarget = true;
  FieldTraits<Ref<GameObject>>::Read(j["target"], v.target, ctx);
}

Json FieldTraits<UiCall>::Write(const UiCall& v) {
  Json o = Json::object();
  o["target"] = FieldTraits<Ref<GameObject>>::Write(v.target);
  o["method"] = v.method;
  if (v.argument) o["argument"] = *v.argument;
  return o;
}

void FieldTraits<UiCall>::Remap(UiCall& v, const engine::Remap& r) { FieldTraits<Ref<GameObject>>::Remap(v.target, r); }

void ReadUiCalls(const Json& j, std::vector<UiCall>& calls, LoadContext& ctx) {
  FieldTraits<std::vector<UiCall>>::Read(j, calls, ctx);
}
void RemapUiCalls(std::vector<UiCall>& calls, const Remap& r) { FieldTraits<std::vector<UiCall>>::Remap(calls, r); }
Json WriteUiCalls(const std::vector<UiCall>& calls) { return FieldTraits<std::vector<UiCall>>::Write(calls); }

// The target is resolved on every call, since the object may have gone since loading. Standard
// exceptions from the method are logged and do not reach the caller.
void InvokeUiCall(const UiCall& call, std::optional<float> value) {
  const UiMethod* m = UiMethodRegistry::Instance().Find(call.method);
  if (!m) {
    Log::Warning("Interface call to an unknown method '" + call.method + "'");
    return;
  }
  GameObject* target = call.target.Get();
  if (!target) {
    if (call.hasTarget) Log::Warning("Interface call '" + call.method + "' has lost its target");
    return;
  }
  Json arg = call.argument ? *call.argument : Json();
  // A stored argument wins over the event's value. A Float method bound without one gets 0.7 from
  // an event carrying 0.7, and 0 from an event without a value.
  if (arg.is_null() && m->arg == UiArgKind::Float) arg = value.value_or(0.0f);
  try {
    if (!m->invoke(*target, arg))
      Log::Warning("Interface call '" + call.method + "': '" + target->name() + "' has no component for it");
  } catch (const std::exception& e) {
    Log::Error("Interface call '" + call.method + "' failed: " + e.what());
  }
}

}  // namespace engine
