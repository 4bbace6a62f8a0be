/*
 * Reads JSON values into vectors, rectangles and colours, and records what went wrong together
 * with where it happened. The readers build the value in a local array and assign the target only
 * on success, so bad input leaves it as it was. A reference that has to wait is queued with Defer
 * and run by RunDeferred, which restores the place the reference came from. The component registry
 * is shared by the whole process and looks types up by name or by C++ type.
 */
#include "engine/serialize.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

void LoadContext::Fail(const std::string& what) {
  // The first failure wins; later calls leave the message alone, so it names the earliest problem.
  if (error_.empty()) error_ = Where() + ": " + what;
}

std::string LoadContext::Where() const {
  std::string w = file.empty() ? std::string("<data>") : file;
  if (!objectPath.empty()) w += ": object '" + objectPath + "'";
  if (!component.empty()) w += ", component '" + component + "'";
  if (!field.empty()) w += ", field '" + field + "'";
  return w;
}

void LoadContext::Defer(std::function<void(LoadContext&)> fix) {
  // The three parts are joined with the control character 0x1f so that RunDeferred can split them
  // again, even when a path contains slashes or spaces.
  deferred_.emplace_back(objectPath + "\x1f" + component + "\x1f" + field, std::move(fix));
}

void LoadContext::RunDeferred() {
  // The list is moved out first: a fix that calls Defer then appends to the emptied member instead
  // of the vector being walked, and its entry waits for another RunDeferred.
  auto list = std::move(deferred_);
  deferred_.clear();
  for (auto& [where, fix] : list) {
    // Restore where the reference was written, so an error names it.
    auto a = where.find('\x1f');
    auto b = where.find('\x1f', a + 1);
    objectPath = where.substr(0, a);
    component = where.substr(a + 1, b - a - 1);
    field = where.substr(b + 1);
    fix(*this);
  }
  objectPath.clear();
  component.clear();
  field.clear();
}

namespace detail {
GameObject* ResolveReference(const std::string& path, LoadContext& ctx) {
  return ctx.resolvePath ? ctx.resolvePath(path) : nullptr;
}
}  // namespace detail

namespace {
// Fills out as it goes, so after a failure it may hold some of the values; use it only when true
// is returned. It needs room for maxN floats, and slots past the array's end keep the caller's
// defaults.
bool ReadFloats(const Json& j, float* out, std::size_t minN, std::size_t maxN, LoadContext& ctx) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) {
    ctx.Fail("expected an array of " + std::to_string(minN) + (minN == maxN ? "" : " to " + std::to_string(maxN)) +
             " numbers");
    return false;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    // The range is checked as a double, because 1e300 is finite there but does not fit in a float.
    if (!j[i].is_number() || !std::isfinite(j[i].get<double>()) ||
        std::fabs(j[i].get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
      ctx.Fail("expected finite numbers");
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void FieldTraits<Vec2>::Read(const Json& j, Vec2& v, LoadContext& ctx) {
  float f[2] = {0, 0};
  if (ReadFloats(j, f, 2, 2, ctx)) v = {f[0], f[1]};
}

void FieldTraits<Vec3>::Read(const Json& j, Vec3& v, LoadContext& ctx) {
  float f[3] = {0, 0, 0};
  // The third number is optional: [4, 5] gives {4, 5, 0}.
  if (ReadFloats(j, f, 2, 3, ctx)) v = {f[0], f[1], f[2]};
}

void FieldTraits<Rect>::Read(const Json& j, Rect& v, LoadContext& ctx) {
  float f[4] = {0, 0, 0, 0};
  if (ReadFloats(j, f, 4, 4, ctx)) v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool ok = false;
    // "#ff8000" reads as 255, 128, 0 and keeps the alpha of 255, which gives about {1, 0.502, 0,
    // 1}.
    if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
    if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
    if (!ok) return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    auto f = [](unsigned c) { return static_cast<float>(c) / 255.0f; };
    v = {f(r), f(g), f(b), f(a)};
    return;
  }
  // Numbers in an array are taken as they are, without the division by 255; three of them leave
  // alpha at 1.
  float f[4] = {1, 1, 1, 1};
  if (ReadFloats(j, f, 3, 4, ctx)) v = {f[0], f[1], f[2], f[3]};
}

ComponentRegistry& ComponentRegistry::Instance() {
  // Never deleted, so lookups still work while static objects are being destroyed at exit.
  static ComponentRegistry* r = new ComponentRegistry();
  return *r;
}

void ComponentRegistry::Add(ComponentType t) {
  // Only the name is stored here, so a lookup by type goes on through byName_. Both copies of the
  // name must be taken before t is moved from.
  byType_[t.type] = t.name;
  std::string name = t.name;
  byName_.insert_or_assign(name, std::move(t));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : Find(it->second);
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, t] : byName_) out.push_back(n);
  return out;
}

void RegisterCoreComponents() {
  // The core has no components of its own yet; systems register theirs (physics, rendering,
  // audio) when they are added to a context.
}

}  // namespace engine
