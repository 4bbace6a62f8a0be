#pragma once
// The undo of the play scene: the last kDepth edits the player made to the yard (placing,
// removing or clearing objects, placing or removing a tool), newest last. Undoing the newest
// takes back what it did: a placed object or tool goes back to its pool; what a removal or a
// clear took away is put back as a saved yard is (the yard's capture of it, made just before).
//
// The edits name the objects they touched by a handle, not by the pooled copy: an object that
// leaves the yard by any way loses its handle, and one put back by an undo takes it again, so
// "place, remove, undo, undo" ends with the object gone, and a copy the pool hands out again
// for something else is never taken for the old one. An edit whose objects have all gone
// since is passed over. Nothing happens while paused or while an undo is still putting things
// back; the home screen (which clears the yard) and loading a saved yard forget every edit.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/json.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "yards/YardScene.h"

namespace engine {
class GameObject;
}

namespace game {

class YardUndo : public SceneSingleton<YardUndo> {
 public:
  static constexpr std::size_t kDepth = 20;

  static void Reflect(engine::Fields<YardUndo>&) {}
  const char* TypeName() const override { return "YardUndo"; }

  // --- what the player did (UndoLinks) ---
  void Placed(engine::GameObject& object);
  void Removing(engine::GameObject& object);
  void Clearing();
  void ToolPlaced(engine::GameObject& tool);
  void ToolRemoving(engine::GameObject& tool);

  // Takes back the newest edit that still has something to take back. False when there is
  // none, or it cannot now (paused, or an undo still under way).
  bool Undo();
  // The button and Ctrl+Z: the play scene's undo, when there is one.
  static void UndoLast();
  // Every edit dropped (another yard loaded, the home screen).
  void Forget();

  std::size_t Steps() const { return steps_.size(); }
  bool Busy() const { return restore_ != nullptr; }

 protected:
  void Update() override;

 private:
  enum class Kind { Place, PlaceTool, Remove, RemoveTool };
  struct Step {
    Kind kind = Kind::Place;
    std::vector<int> objects;  // Place, PlaceTool: the one placed; Remove: what went, as `yard` lists them
    std::vector<int> tools;    // Remove: the tools that went, as `yard` lists them
    engine::Json yard;         // Remove: what went; RemoveTool: the tool, holding `objects[0]`
  };

  int HandleOf(engine::GameObject& go);
  void Give(int handle, engine::GameObject* go);
  engine::GameObject* Live(int handle) const;
  void Push(Step step);
  void Prune();
  void DropGone();
  bool TakeBack(const Step& step);

  std::deque<Step> steps_;
  std::map<int, engine::Ref<engine::GameObject>> handles_;
  int nextHandle_ = 1;
  // The undo under way: what it puts back, and the handles that take it.
  std::unique_ptr<YardRestore> restore_;
  std::vector<int> restoreObjects_, restoreTools_;
};

}  // namespace game
