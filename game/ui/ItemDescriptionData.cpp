/*
 * Turns a catalogue file into a shared, read-only table and lets a scene field refer to it by
 * path. Load returns an object even when the file cannot be used, and it judges entries one by
 * one, so a bad entry costs only itself. The field traits at the end call Load when a scene is
 * read and write the stored path back, so the path, not the table, is what a scene keeps.
 */
#include "ui/ItemDescriptionData.h"

#include <filesystem>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "engine/templates.h"
#include "spawn/PoolName.h"

namespace game {

// The rows of the table.
void ItemDescription::Reflect(engine::Fields<ItemDescription>& f) {
  f("name", &ItemDescription::name);
  f("type", &ItemDescription::type);
  f("icon", &ItemDescription::icon);
  f("scale", &ItemDescription::scale);
  f("rotation", &ItemDescription::rotation);
}

std::shared_ptr<const ItemDescriptionData> ItemDescriptionData::Load(engine::Context& ctx, const std::string& path) {
  auto data = std::make_shared<ItemDescriptionData>();
  // Set before anything can fail, so even an empty catalogue is written back under its path.
  data->source_ = path;
  const std::string file = (std::filesystem::path(ctx.dataDir()) / path).string();
  engine::Json doc;
  std::string error;
  if (!engine::Loader::ReadJsonFile(file, doc, error)) {
    engine::Log::Error("Catalogue: " + error + "; the catalogue is empty");
    return data;
  }
  if (!doc.is_object() || !doc.contains("itemDescriptions") || !doc["itemDescriptions"].is_array()) {
    engine::Log::Error("Catalogue: " + path + " has no \"itemDescriptions\" array; the catalogue is empty");
    return data;
  }
  const engine::Json& entries = doc["itemDescriptions"];
  std::string missing;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A fresh context for each entry keeps one entry's failure from marking the next. The third
    // entry is reported as itemDescriptions[2].
    engine::LoadContext lc;
    lc.file = path;
    lc.objectPath = "itemDescriptions[" + std::to_string(i) + "]";
    ItemDescription entry;
    engine::ReadReflected(entries[i], entry, lc);
    // Catches an entry that gives no name, which keeps the default None. Testing failed() first
    // leaves an error from the reader as it is.
    if (!lc.failed() && entry.name == PoolName::None) lc.Fail("an entry needs the name of an item");
    if (lc.failed()) {
      engine::Log::Error("Catalogue: " + lc.error() + "; the entry is left out");
      continue;
    }
    // The named pool copies the template of the item's own name.
    if (!ctx.templates().Exists(PoolNameText(entry.name))) {
      // Not an error: these names are gathered and logged together in one information line after
      // the loop.
      data->withoutTemplate_.push_back(entry.name);
      missing += (missing.empty() ? "" : ", ") + PoolNameText(entry.name);
      continue;
    }
    data->itemDescriptions.push_back(std::move(entry));
  }
  if (!missing.empty())
    engine::Log::Info("Catalogue: " + std::to_string(data->itemDescriptions.size()) +
                      " items; not yet made: " + missing);
  return data;
}

}  // namespace game

namespace engine {

void FieldTraits<game::ItemDescriptionDataPtr>::Read(const Json& j, game::ItemDescriptionDataPtr& v, LoadContext& ctx) {
  // Cleared first, so null or a value of the wrong type leaves no catalogue instead of the earlier
  // one.
  v.reset();
  if (j.is_null()) return;
  if (!j.is_string()) return ctx.Fail("expected the path of a catalogue file or null");
  // An unreadable file does not fail the field: Load logs it, and the pointer is set to an empty
  // catalogue.
  v = game::ItemDescriptionData::Load(Context::Current(), j.get<std::string>());
}

Json FieldTraits<game::ItemDescriptionDataPtr>::Write(const game::ItemDescriptionDataPtr& v) {
  return v ? Json(v->source()) : Json(nullptr);
}

}  // namespace engine
