/*
 * Turns layer names into numbers and bit masks, and reads and writes masks as JSON. Names are
 * looked up in the current context's physics system, so a mask given by name needs that system in
 * place, with its layers loaded, before it is read.
 */
#include "engine/physics/layer_mask.h"

#include <cstdint>

#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/physics/physics_system.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
  Context* ctx = Context::TryCurrent();
  PhysicsSystem* s = ctx ? PhysicsSystem::Of(*ctx) : nullptr;
  // Gives -1 both for an unknown name and for no physics system.
  return s ? s->NameToLayer(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
  Context* ctx = Context::TryCurrent();
  PhysicsSystem* s = ctx ? PhysicsSystem::Of(*ctx) : nullptr;
  return s ? s->LayerToName(layer) : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int l = NameToLayer(n);
    // An unknown name is skipped and the rest still count: layers 3 and 5 give 8 + 32 = 40.
    if (l < 0)
      Log::Warning("LayerMask: no layer is named '" + std::string(n) + "'");
    else
      mask |= 1u << l;
  }
  return static_cast<int>(mask);
}

void FieldTraits<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    long long n = j.get<long long>();
    // Takes signed and unsigned spellings of the same bits: -1 and 4294967295 both set all 32.
    if (n < INT32_MIN || n > UINT32_MAX) return ctx.Fail("layer mask out of the 32-bit range");
    v.value = static_cast<int>(static_cast<std::uint32_t>(n));
    return;
  }
  if (!j.is_array()) return ctx.Fail("expected a layer mask: a number or a list of layers");
  unsigned mask = 0;
  for (const Json& e : j) {
    int layer = -1;
    if (e.is_number_integer()) {
      long long n = e.get<long long>();
      layer = n >= 0 && n <= 31 ? static_cast<int>(n) : -1;
      if (layer < 0) return ctx.Fail("layer " + e.dump() + " is out of 0 to 31");
    } else if (e.is_string()) {
      layer = LayerMask::NameToLayer(e.get<std::string>());
      if (layer < 0) return ctx.Fail("no layer is named '" + e.get<std::string>() + "'");
    } else {
      return ctx.Fail("a layer is a number or a name");
    }
    mask |= 1u << layer;
  }
  v.value = static_cast<int>(mask);
}

// Written as a signed number, so names are not kept, and a mask with bit 31 comes out negative.
Json FieldTraits<LayerMask>::Write(const LayerMask& v) { return v.value; }

}  // namespace engine
