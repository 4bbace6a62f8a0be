#pragma once
// A set of physics layers as a 32-bit mask. In data: a number (the mask), or a list of layer
// numbers and names from the layer file ([0, "Water", 29]).
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/serialize_fwd.h"

namespace engine {

struct LayerMask {
  int value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}          // NOLINT(google-explicit-constructor): used as a mask
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
  }

  // Layer names of the current context's physics system; -1 / "" when unknown.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names are skipped with a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
};

template <>
struct FieldTraits<LayerMask> {
  static void Read(const Json& j, LayerMask& v, LoadContext& ctx);
  static void Remap(LayerMask&, const Remap&) {}
  static Json Write(const LayerMask& v);
};

}  // namespace engine
