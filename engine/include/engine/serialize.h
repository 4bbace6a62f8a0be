#pragma once
// Field reflection for the data loader and for template copies. A component or plain record
// describes its public fields once:
//
//   struct PowerData { PowerType Type; float Scale; static void Reflect(Fields<PowerData>& f) {
//     f("PowerType", &PowerData::Type);
//     f("PowerScale", &PowerData::Scale); } };
//   class Spawner : public Behaviour { ...; static void Reflect(Fields<Spawner>& f) {
//     Behaviour base has no fields; f("MaxCount", &Spawner::MaxCount); } };
//   RegisterComponent<Spawner>("Spawner");
//
// The loader fills the fields from JSON; Instantiate copies them and points references into
// the template's own tree at the copy's tree. A field type is supported through
// FieldTraits<T>; other modules add specialisations for their asset types (sprites, clips).
// A header declares its Reflect and its FieldTraits with engine/serialize_fwd.h; the .cpp that
// defines them includes this file.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {

// ---------- field traits ----------
template <class T>
concept Reflectable = requires(Fields<T>& f) {
  T::Reflect(f);
};

template <class T>
concept HasFieldTraits = requires(const Json& j, T& v, LoadContext& c) {
  FieldTraits<T>::Read(j, v, c);
};

template <class T>
struct FieldInfo {
  std::string name;
  std::function<void(T&, const Json&, LoadContext&)> read;
  std::function<void(T&, const T&, const Remap&)> copy;
  std::function<void(T&, const Remap&)> remap;
  std::function<Json(const T&)> write;
};

template <class T>
class Fields {
 public:
  template <class C, class M>
  Fields& operator()(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    static_assert(HasFieldTraits<M>, "no FieldTraits for this field type");
    FieldInfo<T> fi;
    fi.name = name;
    fi.read = [member](T& obj, const Json& j, LoadContext& ctx) {
      FieldTraits<M>::Read(j, static_cast<C&>(obj).*member, ctx);
    };
    fi.copy = [member](T& dst, const T& src, const Remap& r) {
      static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
      FieldTraits<M>::Remap(static_cast<C&>(dst).*member, r);
    };
    fi.remap = [member](T& obj, const Remap& r) { FieldTraits<M>::Remap(static_cast<C&>(obj).*member, r); };
    fi.write = [member](const T& obj) { return FieldTraits<M>::Write(static_cast<const C&>(obj).*member); };
    list_.push_back(std::move(fi));
    return *this;
  }
  // A field whose value must pass `validate` (a callable taking the value and returning why it
  // is wrong, or an empty text): a value read from data that fails it fails the load, naming
  // the file, the object and the field.
  template <class C, class M, class V>
  Fields& operator()(const char* name, M C::*member, V validate) {
    (*this)(name, member);
    list_.back().read = [read = list_.back().read, member, validate](T& obj, const Json& j, LoadContext& ctx) {
      read(obj, j, ctx);
      if (ctx.failed()) return;
      const std::string why = validate(static_cast<const C&>(obj).*member);
      if (!why.empty()) ctx.Fail(why);
    };
    return *this;
  }
  const std::vector<FieldInfo<T>>& list() const { return list_; }
  const FieldInfo<T>* find(std::string_view n) const {
    for (auto& f : list_)
      if (f.name == n) return &f;
    return nullptr;
  }
  static const Fields& Of() {
    static const Fields fields = [] {
      Fields f;
      if constexpr (Reflectable<T>) T::Reflect(f);
      return f;
    }();
    return fields;
  }

 private:
  std::vector<FieldInfo<T>> list_;
};

// Reads every key of a JSON object into a reflected record; an unknown key is an error.
template <class T>
void ReadReflected(const Json& j, T& obj, LoadContext& ctx, std::initializer_list<std::string_view> skip = {}) {
  if (!j.is_object()) {
    ctx.Fail("expected an object");
    return;
  }
  const auto& fields = Fields<T>::Of();
  std::string outer = ctx.field;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool skipped = false;
    for (auto s : skip) skipped = skipped || it.key() == s;
    if (skipped) continue;
    ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
    const FieldInfo<T>* fi = fields.find(it.key());
    if (!fi) {
      ctx.Fail("unknown field");
      continue;
    }
    fi->read(obj, it.value(), ctx);
  }
  ctx.field = outer;
}

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    if constexpr (std::is_integral_v<T>) {
      // Out-of-range values are refused, never wrapped.
      if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return ctx.Fail("integer out of range");
      } else if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
          if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
              i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return ctx.Fail("integer out of range");
        } else {
          if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return ctx.Fail("integer out of range");
        }
      } else {
        return ctx.Fail("expected an integer");
      }
    } else {
      double d = j.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        return ctx.Fail("number is not finite or out of range");
    }
    v = j.get<T>();
  }
  static void Remap(T&, const Remap&) {}
  static Json Write(const T& v) { return v; }
};
template <>
struct FieldTraits<bool> {
  static void Read(const Json& j, bool& v, LoadContext& ctx) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<long long>() != 0;
    else
      ctx.Fail("expected true or false");
  }
  static void Remap(bool&, const Remap&) {}
  static Json Write(bool v) { return v; }
};
template <>
struct FieldTraits<std::string> {
  static void Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    v = j.get<std::string>();
  }
  static void Remap(std::string&, const Remap&) {}
  static Json Write(const std::string& v) { return v; }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
      v = static_cast<E>(j.get<int>());
      return;
    }
    if (!j.is_string()) return ctx.Fail("expected an enumeration name");
    auto name = j.get<std::string>();
    for (auto& [n, val] : EnumNames<E>::Table())
      if (n == name) {
        v = static_cast<E>(val);
        return;
      }
    ctx.Fail("unknown enumeration value '" + name + "'");
  }
  static void Remap(E&, const Remap&) {}
  static Json Write(E v) { return EnumName(v); }
};
template <>
struct FieldTraits<Vec2> {
  static void Read(const Json& j, Vec2& v, LoadContext& ctx);
  static void Remap(Vec2&, const Remap&) {}
  static Json Write(Vec2 v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vec3> {
  static void Read(const Json& j, Vec3& v, LoadContext& ctx);
  static void Remap(Vec3&, const Remap&) {}
  static Json Write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
// A colour is [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static void Read(const Json& j, Color& v, LoadContext& ctx);
  static void Remap(Color&, const Remap&) {}
  static Json Write(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
};
template <>
struct FieldTraits<Rect> {
  static void Read(const Json& j, Rect& v, LoadContext& ctx);
  static void Remap(Rect&, const Remap&) {}
  static Json Write(Rect r) { return Json::array({r.x, r.y, r.width, r.height}); }
};
template <class V>
struct FieldTraits<std::vector<V>> {
  static void Read(const Json& j, std::vector<V>& v, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected an array");
    v.clear();
    v.resize(j.size());  // sized first: deferred references keep the element addresses
    std::string outer = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.field = outer + "[" + std::to_string(i) + "]";
      FieldTraits<V>::Read(j[i], v[i], ctx);
    }
    ctx.field = outer;
  }
  static void Remap(std::vector<V>& v, const Remap& r) {
    for (auto& e : v) FieldTraits<V>::Remap(e, r);
  }
  static Json Write(const std::vector<V>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldTraits<V>::Write(e));
    return a;
  }
};
// Plain records that describe themselves with Reflect.
template <class S>
struct FieldTraits<S, std::enable_if_t<Reflectable<S> && !std::is_base_of_v<Object, S>>> {
  static void Read(const Json& j, S& v, LoadContext& ctx) { ReadReflected(j, v, ctx); }
  static void Remap(S& v, const Remap& r) {
    for (auto& f : Fields<S>::Of().list()) f.remap(v, r);
  }
  static Json Write(const S& v) {
    Json o = Json::object();
    for (auto& f : Fields<S>::Of().list()) o[f.name] = f.write(v);
    return o;
  }
};

namespace detail {
GameObject* ResolveReference(const std::string& path, LoadContext& ctx);
}
// A reference to a scene object or a component: a path string within the same file, or
// {"template": "Name"} for a template's root, or null for none. A component reference names
// the object that carries it; the field's type picks the component.
template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    v.Reset();
    if (j.is_null()) return;
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
      GameObject* t = ctx.resolveTemplate ? ctx.resolveTemplate(j["template"].get<std::string>()) : nullptr;
      if (!t) return ctx.Fail("template '" + j["template"].get<std::string>() + "' not found");
      Assign(v, t, ctx);
      return;
    }
    if (!j.is_string()) return ctx.Fail("expected a path, a {\"template\": name} or null");
    std::string path = j.get<std::string>();
    ctx.Defer([&v, path](LoadContext& c) {
      GameObject* go = detail::ResolveReference(path, c);
      if (!go) return c.Fail("no object at path '" + path + "'");
      Assign(v, go, c);
    });
  }
  static void Assign(Ref<T>& v, GameObject* go, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>) {
      v = go;
    } else {
      T* c = go->GetComponent<T>();
      if (!c) return ctx.Fail("object '" + go->name() + "' has no component of the field's type");
      v = c;
    }
  }
  static void Remap(Ref<T>& v, const Remap& r) {
    if (T* p = v.Get()) v = r.Find(p);
  }
  static Json Write(const Ref<T>& v) { return v ? Json(v->name()) : Json(nullptr); }
};

// ---------- component registry ----------
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::function<void(Component&, const Json&, LoadContext&)> read;
  std::function<void(Component&, const Component&, const Remap&)> copy;
  std::function<Json(const Component&)> write;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();
  void Add(ComponentType t);
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* Find(const Component& c) const { return Find(std::type_index(typeid(c))); }
  std::vector<std::string> Names() const;

 private:
  std::unordered_map<std::string, ComponentType> byName_;
  std::unordered_map<std::type_index, std::string> byType_;
};

// Registers (or re-registers) a component type under `name`. Fields come from T::Reflect
// when it exists. Registration is idempotent.
template <class T>
void RegisterComponent(const std::string& name) {
  static_assert(std::is_base_of_v<Component, T>);
  ComponentType ct;
  ct.name = name;
  ct.type = std::type_index(typeid(T));
  ct.make = [] {
    auto c = std::make_unique<T>();
    c->template NoteOverrides<T>();
    return std::unique_ptr<Component>(std::move(c));
  };
  ct.read = [](Component& c, const Json& j, LoadContext& ctx) {
    ReadReflected(j, static_cast<T&>(c), ctx, {"type", "enabled"});
  };
  ct.copy = [](Component& d, const Component& s, const Remap& r) {
    for (auto& f : Fields<T>::Of().list()) f.copy(static_cast<T&>(d), static_cast<const T&>(s), r);
  };
  ct.write = [name](const Component& c) {
    Json o = Json::object();
    o["type"] = name;
    for (auto& f : Fields<T>::Of().list()) o[f.name] = f.write(static_cast<const T&>(c));
    return o;
  };
  ComponentRegistry::Instance().Add(std::move(ct));
}

// Registers the engine's own core components (idempotent).
void RegisterCoreComponents();

}  // namespace engine
