// The layer collision matrix and the layer names, from the layer file.
#include <nlohmann/json.hpp>

#include "engine/loader.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "physics_world.h"

namespace engine::detail {
namespace {

// Reads one or two decimal digits and leaves `out` alone on failure. The size limit keeps v at 99
// or less, so it cannot overflow: "31" gives 3, then 31; "07" gives 7; "32" is refused.
bool ParseLayerNumber(const std::string& s, int& out) {
  if (s.empty() || s.size() > 2) return false;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  if (v > 31) return false;
  out = v;
  return true;
}

}  // namespace

int PhysicsWorld::NameToLayer(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (layerNames_[i] == name) return i;
  return -1;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  // Both rows change together to keep the matrix symmetric: switching off 2 and 5 clears bit 5 of
  // row 2 and bit 2 of row 5.
  if (collide) {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
  // Box2D keeps the contacts it has until told to filter again, so the colliders on either layer
  // are refiltered.
  for (Collider2D* c : colliders_)
    if (c->layer_ == a || c->layer_ == b) c->fixture_->Refilter();
}

bool PhysicsWorld::LoadLayers(const std::string& path) {
  Json doc;
  std::string err;
  if (!Loader::ReadJsonFile(path, doc, err)) {
    Log::Error("Physics layer file not read: " + err);
    return false;
  }
  auto fail = [&](const std::string& what) {
    Log::Error("Physics layer file " + path + ": " + what);
    return false;
  };
  if (!doc.is_object()) return fail("expected an object with \"layers\" and \"ignore\"");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "layers" && it.key() != "ignore") return fail("unknown key '" + it.key() + "'");

  // Names are gathered locally and stored only near the end, so an early return leaves the old
  // names and matrix untouched.
  std::string names[32];
  if (doc.contains("layers")) {
    const Json& layers = doc["layers"];
    if (!layers.is_object()) return fail("\"layers\" must map layer numbers to names");
    for (auto it = layers.begin(); it != layers.end(); ++it) {
      int n = -1;
      if (!ParseLayerNumber(it.key(), n)) return fail("'" + it.key() + "' is not a layer number (0 to 31)");
      if (!it.value().is_string()) return fail("the name of layer " + it.key() + " is not a string");
      names[n] = it.value().get<std::string>();
    }
    // Names must be unique because NameToLayer returns the first match; unnamed layers are exempt.
    for (int i = 0; i < 32; ++i)
      for (int j = i + 1; j < 32; ++j)
        if (!names[i].empty() && names[i] == names[j])
          return fail("layers " + std::to_string(i) + " and " + std::to_string(j) + " are both named '" + names[i] +
                      "'");
  }

  // Looks names up in the local list, since layerNames_ still holds the previous file's names at
  // this point.
  auto layerOf = [&](const Json& v, int& out) {
    if (v.is_number_integer()) {
      int n = v.get<int>();
      if (n < 0 || n > 31) return false;
      out = n;
      return true;
    }
    if (v.is_string())
      for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == v.get<std::string>()) {
          out = i;
          return true;
        }
    return false;
  };
  std::vector<std::pair<int, int>> pairs;
  bool ok = true;
  if (doc.contains("ignore")) {
    const Json& ignore = doc["ignore"];
    if (!ignore.is_array()) return fail("\"ignore\" must be a list of layer pairs");
    for (std::size_t i = 0; i < ignore.size(); ++i) {
      const Json& p = ignore[i];
      int a = -1, b = -1;
      if (!p.is_array() || p.size() != 2 || !layerOf(p[0], a) || !layerOf(p[1], b)) {
        // The other pairs still apply: one bad entry does not undo the rest of the matrix.
        fail("entry " + std::to_string(i) + " of \"ignore\" is not a pair of known layers: " + p.dump());
        ok = false;
        continue;
      }
      pairs.emplace_back(a, b);
    }
  }
  // Starts from everything colliding, which drops earlier SetLayerCollision changes; a file
  // without "layers" also clears the names.
  for (int i = 0; i < 32; ++i) {
    layerNames_[i] = names[i];
    layerMasks_[i] = 0xFFFFFFFFu;
  }
  for (auto [a, b] : pairs) {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
  // Done once after all pairs are in, so colliders are filtered against the finished matrix.
  for (Collider2D* c : colliders_) c->fixture_->Refilter();
  // False here means some pairs were skipped, although the names and the valid pairs are already
  // in force.
  return ok;
}

}  // namespace engine::detail
