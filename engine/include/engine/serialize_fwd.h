#pragma once
// The loader's reflection, declared only: enough for a header that declares a component's or a
// record's `static void Reflect(engine::Fields<T>& f);`, adds a FieldTraits specialisation
// whose functions a .cpp defines, or holds references to a LoadContext or a Remap. It names
// JSON through engine/json_fwd.h alone, so the many files that include such a header do not
// parse the JSON library. The .cpp that defines a Reflect body, a FieldTraits function or a
// registration includes engine/serialize.h, which has the definitions.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json_fwd.h"

namespace engine {

class Object;
class GameObject;

// What the loader knows while it reads one file; also collects references to resolve once
// the file's whole tree exists.
class LoadContext {
 public:
  std::string file;        // for messages
  std::string objectPath;  // the object being read
  std::string component;   // the component being read
  std::string field;       // the field being read

  // Records the first error (later ones are dropped: they usually follow from it).
  void Fail(const std::string& what);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // "file: object 'a/b', component 'C', field 'f': what"
  std::string Where() const;

  // Finds an object of the file's tree by path ("Root/Child" in scenes, a path below the
  // root in templates, "" for a template's root).
  std::function<GameObject*(std::string_view)> resolvePath;
  // A template by name, loaded on demand.
  std::function<GameObject*(std::string_view)> resolveTemplate;

  void Defer(std::function<void(LoadContext&)> fix);
  void RunDeferred();

 private:
  std::string error_;
  std::vector<std::pair<std::string, std::function<void(LoadContext&)>>> deferred_;
};

// Old-to-new map of a template copy.
struct Remap {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Find(T* p) const {
    auto it = map.find(p);
    return it == map.end() ? p : dynamic_cast<T*>(it->second);
  }
};

// ---------- enums ----------
template <class E>
struct EnumNames {
  static std::vector<std::pair<std::string, int>>& Table() {
    static std::vector<std::pair<std::string, int>> table;
    return table;
  }
};
template <class E>
void RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
  auto& t = EnumNames<E>::Table();
  t.clear();
  for (auto& [n, v] : names) t.emplace_back(n, static_cast<int>(v));
}
template <class E>
std::string EnumName(E value) {
  for (auto& [n, v] : EnumNames<E>::Table())
    if (v == static_cast<int>(value)) return n;
  return std::to_string(static_cast<int>(value));
}

template <class T, class Enable = void>
struct FieldTraits;

template <class T>
class Fields;

}  // namespace engine
