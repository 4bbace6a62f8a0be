#pragma once
// The catalogue: a stored data asset (a JSON file under the data folder, {"itemDescriptions":
// [...]}) whose order is the order of the buttons in every tab.
//
// The file lists every item the game offers. An entry is kept only while the named pool can
// make it, that is while a template of the entry's name exists, so an item whose template has
// not been made yet stays out of the catalogue until it is. A malformed entry is left out with
// an error line naming the file, the entry and the field; a missing or malformed file gives an
// empty catalogue with one error line. Either way the play scene still loads.
//
// In scene data the canvas names the file: "data": "ui/ItemDescriptionData.json".
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize_fwd.h"
#include "ui/ItemDescription.h"

namespace engine {
class Context;
}

namespace game {

class ItemDescriptionData {
 public:
  std::vector<ItemDescription> itemDescriptions;

  // Reads `path` (relative to the context's data folder) with the context's templates.
  static std::shared_ptr<const ItemDescriptionData> Load(engine::Context& ctx, const std::string& path);

  // The file it was read from ("" when made in code).
  const std::string& source() const { return source_; }
  // The entries the file listed that were left out for want of a template.
  const std::vector<PoolName>& withoutTemplate() const { return withoutTemplate_; }

 private:
  std::string source_;
  std::vector<PoolName> withoutTemplate_;
};

using ItemDescriptionDataPtr = std::shared_ptr<const ItemDescriptionData>;

}  // namespace game

namespace engine {

// A catalogue field: the file's path under the data folder, or null for none.
template <>
struct FieldTraits<game::ItemDescriptionDataPtr> {
  static void Read(const Json& j, game::ItemDescriptionDataPtr& v, LoadContext& ctx);
  static void Remap(game::ItemDescriptionDataPtr&, const Remap&) {}
  static Json Write(const game::ItemDescriptionDataPtr& v);
};

}  // namespace engine
