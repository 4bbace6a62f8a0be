#pragma once
// The saved yards of the play scene: saves the yard on show into a slot, loads a slot back,
// and on the scene's start imports (and loads) the file the game was asked to open. The saves
// popup and the window's file drop reach the slots through it.
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/serialize_fwd.h"
#include "yards/YardSlots.h"

namespace game {

class YardSystem : public SceneSingleton<YardSystem> {
 public:
  // The slots' folder; empty: the data folder's "yards/".
  std::string folder;

  static void Reflect(engine::Fields<YardSystem>& f);
  const char* TypeName() const override { return "YardSystem"; }

  // A file to import and load once the play scene starts (the command line's --open).
  static void OpenOnStart(std::string path);
  // A file dropped on the window: opened now in the play scene, else once it starts.
  static void OpenDropped(const std::string& path);

  const std::string& Folder() const { return folder_; }
  void UseFolder(std::string path) { folder_ = std::move(path); }
  std::vector<YardSlot> Slots() const { return ListYards(folder_); }

  // The yard on show into a new slot; its file, or empty (logged) when it could not be saved.
  std::string Save(const std::string& name);
  // ... or over an existing slot the player chose.
  bool SaveOver(const std::string& file, const std::string& name);
  // Clears the yard and puts the slot's yard back over the next frames. False (logged, the
  // yard untouched) when the file cannot be used.
  bool Load(const std::string& file);
  // Imports a yard file from anywhere into a new slot and loads it (a drop, --open).
  bool Open(const std::string& path);
  bool Loading() const { return loading_ && !loaded_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::string folder_;
  bool loading_ = false;
  bool loaded_ = false;
};

}  // namespace game
