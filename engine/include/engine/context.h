#pragma once
// The engine's state: one Context owns the scene objects, the templates, time, routines,
// random numbers, stored preferences and the systems. Making a Context makes it current;
// its destruction restores the previous one. A test makes a fresh Context and steps it.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/system.h"
#include "engine/templates.h"
#include "engine/time.h"

namespace engine {

class RoutineScheduler;
namespace detail {
class ContextMachinery;
}

struct ContextOptions {
  std::string dataDir;    // empty: Application::dataPath()
  std::string prefsPath;  // empty: in memory only; "default": the configuration folder's file
  std::uint32_t seed = 5489u;
};

class Context {
 public:
  explicit Context(ContextOptions options = {});
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  static Context& Current();
  static Context* TryCurrent();

  // --- objects ---
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool inWorld = true);
  // Builds an object that joins the tree inactive-in-hierarchy until Activate is called on its
  // root: the loader and Instantiate fill fields before anything wakes.
  GameObject* CreateDormant(std::string name, Transform* parent, bool inWorld);
  void Activate(GameObject* root);
  void Destroy(GameObject* obj, float delay = 0);
  void Destroy(Component* comp);
  void DestroyNow(GameObject* obj);
  void DestroyNow(Component* comp);
  // Root objects of the world, in creation order (destroyed ones are skipped).
  std::vector<GameObject*> Roots() const;
  // Every live object of the world (templates excluded); order is stable between frames.
  const std::vector<GameObject*>& Objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* o : objects_)
      if (o && (includeInactive || o->activeInHierarchy()))
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* o : objects_)
      if (o && (includeInactive || o->activeInHierarchy()))
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    return out;
  }

  // --- the frame ---
  // Runs one frame of `unscaledDt` real seconds: input, starts, fixed steps, frame ticks,
  // routines, late ticks, rendering, end-of-frame work, deferred destroys and scene loads.
  void Step(float unscaledDt);
  void RunFrames(int frames, float unscaledDt);
  // Timing of the frames (off at first; off, it costs a branch a round of system hooks): the
  // last whole frame's seconds, and those spent in one system's hooks in it.
  void SetFrameTiming(bool on) { frameTiming_ = on; }
  bool frameTiming() const { return frameTiming_; }
  double lastFrameSeconds() const { return lastFrameSeconds_; }
  double SystemSeconds(const System& s) const;
  void NotifyApplicationQuit();
  void NotifyApplicationPause(bool paused);

  // --- services ---
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RandomSource& random() { return random_; }
  PrefsStore& prefs() { return *prefs_; }
  SceneManager& scenes() { return *scenes_; }
  TemplateLibrary& templates() { return *templates_; }
  RoutineScheduler& routines() { return *routines_; }
  const std::string& dataDir() const { return dataDir_; }

  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    const std::size_t slot = SystemSlot<S>();
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  // Looked up many times a frame (every Current() of a system): an index, not a hash of the
  // type's name.
  template <class S>
  S* GetSystem() const {
    const std::size_t slot = SystemSlot<S>();
    return slot < systemsBySlot_.size() ? static_cast<S*>(systemsBySlot_[slot]) : nullptr;
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  // Calls a behaviour hook, logging (not propagating) what it throws.
  template <class F>
  void Guard(Component* c, const char* hook, F&& f);

  static void ReportHookError(Component* c, const char* hook, const char* what);

  // True while the context is being destroyed: hooks that run then (OnDisable, OnDestroy) must
  // not create objects.
  bool tearingDown() const { return tearingDown_; }

 private:
  // The object machinery that game objects, components and the scene manager drive; the
  // engine reaches it through detail::ContextMachinery (engine/internal), game code never.
  friend class detail::ContextMachinery;
  void OnComponentAdded(Component* c);
  void OnLayerChanged(GameObject* obj);
  void SetActive(GameObject* obj, bool active);
  void SetEnabled(Component* c, bool enabled);
  void MarkDontDestroyOnLoad(GameObject* obj);
  void DestroySceneObjects();  // every world object not marked to survive
  bool iterating() const { return iterating_ > 0; }

  void RunStarts();
  void Tick(unsigned which);
  template <class F>
  void EachSystem(F&& hook);
  void PropagateActive(GameObject* obj, bool parentActive);
  void Wake(GameObject* obj);
  void WakeComponent(Component* c);
  void QueueStart(Component* c);
  void Sleep(GameObject* obj);
  void List(Component* c);
  void Unlist(Component* c);
  void FreeGraveyard();
  void CompactTickList();
  void ProcessDelayedDestroys();
  template <class F>
  void ForEachLive(F&& f);

  ContextOptions options_;
  std::string dataDir_;
  Context* previous_ = nullptr;
  TimeState time_;
  RandomSource random_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::unique_ptr<System>> systems_;
  // Each system type's slot, the same in every context (numbered as the types are first used).
  static std::size_t NewSystemSlot();
  template <class S>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
  }
  std::vector<System*> systemsBySlot_;
  bool frameTiming_ = false;
  double lastFrameSeconds_ = 0;
  std::vector<double> systemSeconds_, lastSystemSeconds_;

  std::vector<std::unique_ptr<GameObject>> owned_;  // world and template objects
  std::vector<GameObject*> objects_;                // world objects, may hold nulls until compacted
  std::vector<Component*> ticking_;                 // awoken components, may hold nulls
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<std::pair<double, Ref<GameObject>>> delayedDestroy_;
  std::vector<Ref<Component>> componentsToFree_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  int iterating_ = 0;
  bool tearingDown_ = false;
  bool compactNeeded_ = false;
};

template <class F>
void Context::Guard(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportHookError(c, hook, e.what());
  } catch (...) {
    ReportHookError(c, hook, "unknown error");
  }
}

}  // namespace engine
