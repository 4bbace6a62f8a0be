#pragma once
// The template of a pool registration, named in data and looked up when the pool starts, not
// when the data is read: a registration whose template does not exist yet (items still to be
// made) is then skipped with one log line instead of failing the whole scene. In data it is
// the template's name, "Grenade", or {"template": "Grenade"}.
#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace game {

struct PoolTemplate {
  std::string name;                      // as the data names it; empty when set from code
  engine::Ref<engine::GameObject> root;  // the template's root once resolved

  PoolTemplate() = default;
  PoolTemplate(std::string templateName) : name(std::move(templateName)) {}  // NOLINT: data form
  PoolTemplate(engine::GameObject* templateRoot)                             // NOLINT: code form
      : name(templateRoot ? templateRoot->name() : std::string()), root(templateRoot) {}

  engine::GameObject* Get() const { return root.Get(); }
};

}  // namespace game

// Read and Write are in PoolManager.cpp, beside the registrations that hold one.
template <>
struct engine::FieldTraits<game::PoolTemplate> {
  static void Read(const Json& j, game::PoolTemplate& v, LoadContext& ctx);
  static void Remap(game::PoolTemplate&, const Remap&) {}  // templates lie outside any copied tree
  static Json Write(const game::PoolTemplate& v);
};
