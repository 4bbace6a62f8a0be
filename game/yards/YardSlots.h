#pragma once
// The save slots: one yard file a slot in a folder (the data folder's "yards/"), each written
// whole or not at all. A slot that cannot be read is listed with its reason and left as it is:
// only the player's own delete, or a save over it that the player chose, replaces it.
#include <string>
#include <vector>

#include "engine/json_fwd.h"

namespace game {

struct YardSlot {
  std::string file;  // the full path
  std::string name, map, date;
  std::size_t objects = 0;
  bool readable = false;
  std::string reason;  // why not, when !readable
};

// `folder`/`stem`.json, or `stem`-2.json, -3 ... when that is taken.
std::string FreeJsonPath(const std::string& folder, const std::string& stem);

// The data folder's "yards/".
std::string YardsFolder();

// Every "*.json" of `folder`, newest first (by file name, which holds the time of saving).
std::vector<YardSlot> ListYards(const std::string& folder);

// Writes `body` (CaptureYard's) as a new slot named `name`, with the format and the date; the
// new file in `file`. False with `error` when it cannot be written.
bool SaveYardSlot(const std::string& folder, engine::Json body, const std::string& name, std::string& file,
                  std::string& error);
// Replaces the yard of an existing slot, keeping its name (the player chose to save over it).
bool OverwriteYardSlot(const std::string& file, engine::Json body, const std::string& name, std::string& error);
// A readable slot's new name; an unreadable one is not rewritten.
bool RenameYardSlot(const std::string& file, const std::string& name, std::string& error);
bool DeleteYardSlot(const std::string& file, std::string& error);
// Copies a yard file from anywhere into a new slot, once it has been read and checked.
bool ImportYardFile(const std::string& folder, const std::string& source, std::string& file, std::string& error);
// Writes a slot's file to `target` (the player's name for it), atomically.
bool ExportYardSlot(const std::string& file, const std::string& target, std::string& error);

}  // namespace game
