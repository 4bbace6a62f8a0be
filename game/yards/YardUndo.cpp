/*
 * Keeps a bounded stack of the player's edits and takes the newest back on request. Each step
 * names its objects by integer handles, and a removal also carries a capture of what went. Undo
 * pops steps until one of them has an effect; a removal is put back by a routine, and Update gives
 * the restored tools their old handles once it is done. Placing must be recorded when the object
 * is already active, removing while it is still in the yard, because only live objects keep a
 * handle.
 */
#include "yards/YardUndo.h"

#include <set>

#include "core/GameManager.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/transform.h"
#include "objects/ObjectCore.h"
#include "tools/ToolCore.h"
#include "yards/YardScene.h"

namespace game {
namespace {

bool IsLive(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

bool IsBelow(const engine::GameObject& go, const engine::GameObject& root) {
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
    if (t == &root.transform()) return true;
  return false;
}

// An undo changes the yard the player is playing in: not on the home screen, and not while the
// clock stands (what it puts back needs a few frames of the game's own time).
bool CanUndoNow() {
  GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  return gm && gm->State != Gameplay::None && gm->GameState != GameState::Pause;
}

}  // namespace

void YardUndo::UndoLast() {
  if (HasInstance()) Instance()->Undo();
}

// An object that already has a handle keeps it, so separate steps can name the same object. Place
// gives handle 1 and a later removal records 1 too; undoing the removal gives 1 to the restored
// copy, and undoing the placing then finds that copy by it.
int YardUndo::HandleOf(engine::GameObject& go) {
  for (const auto& [handle, ref] : handles_)
    if (ref.Get() == &go) return handle;
  const int handle = nextHandle_++;
  handles_[handle] = &go;
  return handle;
}

// A null or inactive object changes nothing, so its handle stays without a live object and Live
// returns null for it.
void YardUndo::Give(int handle, engine::GameObject* go) {
  if (!IsLive(go)) return;
  // The copy is in the yard anew: a handle it still had was for an earlier use of it.
  for (auto it = handles_.begin(); it != handles_.end();)
    it = it->second.Get() == go ? handles_.erase(it) : std::next(it);
  handles_[handle] = go;
}

engine::GameObject* YardUndo::Live(int handle) const {
  auto it = handles_.find(handle);
  engine::GameObject* go = it == handles_.end() ? nullptr : it->second.Get();
  return IsLive(go) ? go : nullptr;
}

void YardUndo::DropGone() {
  for (auto it = handles_.begin(); it != handles_.end();)
    it = IsLive(it->second.Get()) ? std::next(it) : handles_.erase(it);
}

// Keeps the handles that a step or the undo under way still names. The tools of a running restore
// must be counted apart, since their step has already left the stack.
void YardUndo::Prune() {
  std::set<int> used;
  for (const Step& s : steps_) {
    used.insert(s.objects.begin(), s.objects.end());
    used.insert(s.tools.begin(), s.tools.end());
  }
  used.insert(restoreTools_.begin(), restoreTools_.end());
  for (auto it = handles_.begin(); it != handles_.end();)
    it = used.contains(it->first) ? std::next(it) : handles_.erase(it);
}

// With kDepth at 20, a 21st step pushes out the oldest, and Prune then frees the handles that only
// that one used.
void YardUndo::Push(Step step) {
  steps_.push_back(std::move(step));
  while (steps_.size() > kDepth) steps_.pop_front();
  Prune();
}

void YardUndo::Placed(engine::GameObject& object) {
  const int handle = nextHandle_++;
  Give(handle, &object);
  Push({Kind::Place, {handle}, {}, nullptr});
}

void YardUndo::ToolPlaced(engine::GameObject& tool) {
  const int handle = nextHandle_++;
  Give(handle, &tool);
  Push({Kind::PlaceTool, {handle}, {}, nullptr});
}

void YardUndo::Removing(engine::GameObject& object) {
  // Stale handles go first, or HandleOf could match a pooled copy to an earlier use of it.
  DropGone();
  // What is stuck in it goes with it.
  std::vector<engine::GameObject*> going{&object};
  for (engine::GameObject* go : YardObjects())
    if (go != &object && IsBelow(*go, object)) going.push_back(go);
  Step step{Kind::Remove, {}, {}, nullptr};
  std::vector<ToolCore*> tools;
  step.yard = CaptureObjects(gameObject().context(), going, &tools);
  // The handles follow the order of `going`, the list that was captured, because TakeBack pairs
  // them with the restored objects by index.
  for (engine::GameObject* go : going) step.objects.push_back(HandleOf(*go));
  for (ToolCore* tool : tools) step.tools.push_back(HandleOf(tool->gameObject()));
  Push(std::move(step));
}

void YardUndo::Clearing() {
  DropGone();
  const std::vector<engine::GameObject*> all = YardObjects();
  // Clearing an empty yard is no step, so a later undo is not spent on it.
  if (all.empty()) return;
  Step step{Kind::Remove, {}, {}, nullptr};
  std::vector<ToolCore*> tools;
  step.yard = CaptureObjects(gameObject().context(), all, &tools);
  for (engine::GameObject* go : all) step.objects.push_back(HandleOf(*go));
  for (ToolCore* tool : tools) step.tools.push_back(HandleOf(tool->gameObject()));
  Push(std::move(step));
}

void YardUndo::ToolRemoving(engine::GameObject& tool) {
  DropGone();
  auto* core = tool.GetComponent<ToolCore>();
  const std::vector<engine::GameObject*> all = YardObjects();
  engine::Json t = core ? CaptureTool(*core, all) : engine::Json();
  if (t.is_null()) return;
  engine::GameObject* holder = all[t["object"].get<std::size_t>()];
  // The capture names the holder by its index in `all`, but the undo passes RestoreTool a list of
  // the holder alone. A tool held by all[3] therefore keeps the handle of all[3], and its index
  // changes from 3 to 0.
  t["object"] = 0;
  Push({Kind::RemoveTool, {HandleOf(*holder)}, {HandleOf(tool)}, std::move(t)});
}

// False means the step had nothing left to act on, and Undo goes on to the one before it.
bool YardUndo::TakeBack(const Step& step) {
  engine::GameObject* first = step.objects.empty() ? nullptr : Live(step.objects[0]);
  switch (step.kind) {
    case Kind::Place:
      if (auto* core = first ? first->GetComponent<ObjectCore>() : nullptr) {
        core->RemoveObject();
        return true;
      }
      return false;
    case Kind::PlaceTool:
      if (auto* tool = first ? first->GetComponent<ToolCore>() : nullptr) {
        tool->RemoveObject();
        return true;
      }
      return false;
    case Kind::RemoveTool: {
      ToolCore* tool = first ? RestoreTool(step.yard, {first}) : nullptr;
      if (tool) Give(step.tools[0], &tool->gameObject());
      return tool != nullptr;
    }
    case Kind::Remove:
      restore_ = std::make_unique<YardRestore>();
      // Kept apart from the step, which is gone by the time the routine finishes and Update needs
      // these handles.
      restoreTools_ = step.tools;
      // The objects are placed before the routine's first wait; their tools at its end.
      StartRoutine(AddToYard(step.yard, restore_.get()));
      for (std::size_t i = 0; i < step.objects.size() && i < restore_->objects.size(); ++i)
        Give(step.objects[i], restore_->objects[i].Get());
      return true;
  }
  return false;
}

bool YardUndo::Undo() {
  if (Busy() || !CanUndoNow()) return false;
  DropGone();
  bool undone = false;
  while (!undone && !steps_.empty()) {
    // Moved out before the pop, so the step stays valid while TakeBack uses it.
    const Step step = std::move(steps_.back());
    steps_.pop_back();
    undone = TakeBack(step);
  }
  Prune();
  return undone;
}

void YardUndo::Forget() {
  steps_.clear();
  Prune();
}

void YardUndo::Update() {
  // Back on the home screen the yard has been cleared for good: a new game starts with no past.
  if (GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
      gm && gm->State == Gameplay::None && !steps_.empty())
    Forget();
  // Busy() holds until the reset below, so no second undo can replace restore_ while the routine
  // still writes to it. The tools get their handles before Prune and DropGone run.
  if (restore_ && restore_->done) {
    for (std::size_t i = 0; i < restoreTools_.size() && i < restore_->tools.size(); ++i)
      Give(restoreTools_[i], restore_->tools[i].Get());
    restore_.reset();
    restoreTools_.clear();
    Prune();
  }
  DropGone();
}

}  // namespace game
