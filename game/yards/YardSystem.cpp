/*
 * Moves yards between the play scene and the slot files. Saving captures the yard of the current
 * context and passes it to the slot functions; loading reads and checks the file first, then
 * starts a routine that puts the yard back. A path from outside is first imported as a new slot,
 * and that copy is what gets loaded. A path that comes before the scene exists waits in one
 * pending string, which Start takes.
 */
#include "yards/YardSystem.h"

#include "core/GameManager.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "yards/YardFormat.h"
#include "yards/YardScene.h"
#include "yards/YardUndo.h"

namespace game {
namespace {

// Static, so it outlives any scene. It holds one path: a later one replaces one not yet taken.
std::string& PendingOpen() {
  static std::string path;
  return path;
}

}  // namespace

void YardSystem::Reflect(engine::Fields<YardSystem>& f) { f("folder", &YardSystem::folder); }

void YardSystem::OpenOnStart(std::string path) { PendingOpen() = std::move(path); }

void YardSystem::OpenDropped(const std::string& path) {
  if (YardSystem* yards = HasInstance() ? Instance() : nullptr)
    yards->Open(path);
  else
    OpenOnStart(path);
}

void YardSystem::Awake() {
  SceneSingleton<YardSystem>::Awake();
  folder_ = folder.empty() ? YardsFolder() : folder;
}

void YardSystem::Start() {
  if (PendingOpen().empty()) return;
  // Taken and emptied in one step, so the next start of the scene does not import the file again.
  const std::string path = std::exchange(PendingOpen(), std::string());
  std::string file, error;
  if (!ImportYardFile(folder_, path, file, error)) {
    engine::Log::Warning("Yards: " + error);
    return;
  }
  engine::Log::Info("Yards: imported " + path + " as " + file);
  // Loaded once the player is in the yard: the home screen's play button starts a fresh one.
  StartRoutine([](YardSystem* self, std::string slot) -> engine::Routine {
    // With no GameManager the wait ends at once and the slot loads straight away.
    co_await engine::WaitUntil{[] {
      GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
      return !gm || gm->State != Gameplay::None;
    }};
    self->Load(slot);
  }(this, file));
}

std::string YardSystem::Save(const std::string& name) {
  std::string file, error;
  if (!SaveYardSlot(folder_, CaptureYard(*engine::Context::TryCurrent()), name, file, error)) {
    engine::Log::Error("Yards: " + error);
    return "";
  }
  engine::Log::Info("Yards: saved '" + name + "' to " + file);
  return file;
}

bool YardSystem::SaveOver(const std::string& file, const std::string& name) {
  std::string error;
  if (OverwriteYardSlot(file, CaptureYard(*engine::Context::TryCurrent()), name, error)) return true;
  engine::Log::Error("Yards: " + error);
  return false;
}

bool YardSystem::Load(const std::string& file) {
  YardRead read = ReadYardFile(file);
  if (!read.ok) {
    engine::Log::Warning("Yards: '" + file + "' cannot be loaded: " + read.reason);
    return false;
  }
  // The edits of the yard on show do not apply to the one that replaces it.
  if (YardUndo::HasInstance()) YardUndo::Instance()->Forget();
  // Both flags are set before the routine gets the address of loaded_, so Loading() is true from
  // here until loaded_ turns true.
  loading_ = true;
  loaded_ = false;
  StartRoutine(RestoreYard(std::move(read.yard), &loaded_));
  engine::Log::Info("Yards: loading " + file);
  return true;
}

bool YardSystem::Open(const std::string& path) {
  std::string file, error;
  if (!ImportYardFile(folder_, path, file, error)) {
    engine::Log::Warning("Yards: " + error);
    return false;
  }
  engine::Log::Info("Yards: imported " + path + " as " + file);
  // A failed load still leaves the imported slot in the folder.
  return Load(file);
}

}  // namespace game
