/*
 * Runs the object world: it owns the game objects, calls the hooks of their components in a set
 * order, and advances time frame by frame. An object that becomes active has its components woken
 * and queued for Start; Step then drives starts, fixed steps, updates, rendering and clean-up.
 * Destruction is split in two: hooks run and list entries are nulled at once, but the memory waits
 * in graveyard lists until the end of the frame, so loops by index and callers holding a pointer
 * stay valid. The nulled entries are squeezed out at that same point.
 */
#include "engine/context.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "routine_scheduler.h"

namespace engine {
namespace {
// One current context per thread. Contexts nest like a stack through previous_, so they must be
// destroyed in reverse order of creation and on the thread that made them.
thread_local Context* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
// Frame times summed in floating point fall a hair short of an exact multiple of the step;
// without this slack a frame of exactly one step would sometimes run none.
constexpr double kFixedStepSlack = 1e-7;
// A destroy may destroy more (children, a pool's clean-up): the pending lists are drained
// this many times a frame at most, so a destroy that keeps queueing new ones cannot hang it.
constexpr int kMaxDestroyPasses = 16;
// A delayed destroy due at this frame's time runs now despite the rounding of summed times.
constexpr double kDestroyDueSlack = 1e-5;
}  // namespace

Context::Context(ContextOptions options) : options_(std::move(options)), random_(options_.seed) {
  previous_ = g_current;
  // Set before the members below are built, so that code they run can already reach this context
  // through Current().
  g_current = this;
  dataDir_ = options_.dataDir.empty() ? Application::dataPath() : options_.dataDir;
  std::string prefsPath = options_.prefsPath;
  if (prefsPath == "default") prefsPath = Application::configPath() + "/prefs.json";
  prefs_ = std::make_unique<PrefsStore>(prefsPath);
  scenes_ = std::make_unique<SceneManager>(*this);
  templates_ = std::make_unique<TemplateLibrary>(*this);
  routines_ = std::make_unique<RoutineScheduler>(*this);
  RegisterCoreComponents();
}

Context::~Context() {
  // Hooks that run during teardown must find this context, even if another one was made current
  // since.
  g_current = this;
  tearingDown_ = true;
  for (GameObject* r : Roots()) DestroyNow(r);
  // Templates and anything else still owned; DestroyNow takes each out of owned_.
  while (!owned_.empty()) {
    GameObject* o = owned_.back().get();
    if (o && !o->destroyed_)
      DestroyNow(o);
    else
      owned_.pop_back();
  }
  // The scheduler has to outlive the loops above because DestroyNow calls StopAll on it. The
  // systems go later still, after the components' memory, so hooks and destructors of components
  // can still use them.
  routines_.reset();
  FreeGraveyard();
  owned_.clear();
  graveyard_.clear();
  systems_.clear();
  systemsBySlot_.clear();
  if (prefs_->dirty()) prefs_->Save();
  g_current = previous_;
}

std::size_t Context::NewSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

Context& Context::Current() {
  // The caller must have a live context on this thread; TryCurrent is the form that may answer
  // null.
  assert(g_current && "no engine context");
  return *g_current;
}
Context* Context::TryCurrent() { return g_current; }

void Context::ReportHookError(Component* c, const char* hook, const char* what) {
  std::string who = c ? c->name() : std::string("?");
  const ComponentType* t = c ? ComponentRegistry::Instance().Find(*c) : nullptr;
  Log::Error("Exception in " + (t ? t->name : std::string("a component")) + "." + hook + " of '" + who + "': " + what);
}

// ---------- objects ----------

GameObject* Context::CreateObject(std::string name, Transform* parent, bool inWorld) {
  auto up = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), inWorld));
  GameObject* o = up.get();
  // Each object remembers its index in owned_ and, if it is in the world, in objects_, so
  // DestroyNow can remove it without a search. Templates are not in objects_, which hides them
  // from Roots and the tag lookups.
  o->ownedSlot_ = static_cast<int>(owned_.size());
  owned_.push_back(std::move(up));
  if (inWorld) {
    o->slot_ = static_cast<int>(objects_.size());
    objects_.push_back(o);
  }
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
    ++parent->childrenVersion_;
  }
  // The flag is set directly, without Wake, because a new object has no components yet.
  o->activeInHierarchy_ = inWorld && o->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  return o;
}

GameObject* Context::CreateDormant(std::string name, Transform* parent, bool inWorld) {
  GameObject* o = CreateObject(std::move(name), parent, inWorld);
  // While dormant the object cannot become active, so components can be added and filled in
  // without Awake running. Activate ends this state.
  o->dormant_ = true;
  o->activeInHierarchy_ = false;
  return o;
}

void Context::Activate(GameObject* root) {
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // The flag is cleared over the whole tree before the first hook runs, since PropagateActive
    // refuses dormant objects and an Awake may already toggle a child further down.
    o->dormant_ = false;
    for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
  }
  Transform* p = root->transform_.parent_;
  root->activeInHierarchy_ = false;
  PropagateActive(root, !p || p->gameObject().activeInHierarchy_);
}

void Context::SetActive(GameObject* obj, bool active) {
  if (obj->destroyed_) return;
  obj->activeSelf_ = active;
  Transform* p = obj->transform_.parent_;
  PropagateActive(obj, !p || p->gameObject().activeInHierarchy_);
}

// An object is active only if it and all its ancestors are switched on. When the result is
// unchanged the walk stops, because nothing below can differ: switching on a parent whose child is
// itself switched off wakes the parent and never visits the grandchildren.
void Context::PropagateActive(GameObject* obj, bool parentActive) {
  bool now = obj->inWorld_ && !obj->dormant_ && !obj->destroyed_ && obj->activeSelf_ && parentActive;
  if (now == obj->activeInHierarchy_) return;
  obj->activeInHierarchy_ = now;
  if (now)
    Wake(obj);
  else
    Sleep(obj);
  // A hook may have re-parented or toggled things; walk a copy and read the current state.
  std::vector<Transform*> kids = obj->transform_.children_;
  for (Transform* k : kids) {
    if (k->parent_ != &obj->transform_) continue;
    PropagateActive(&k->gameObject(), obj->activeInHierarchy_);
  }
}

void Context::QueueStart(Component* c) {
  // startPending_ keeps a component from being queued twice, and started_ keeps Start from running
  // again after a later OnEnable.
  if (c->started_ || c->startPending_) return;
  c->startPending_ = true;
  pendingStart_.emplace_back(c);
}

// Awake runs once, even for a disabled component; OnEnable and the Start queue need it enabled.
// Calling this again on a woken component does nothing, which Wake relies on when a hook adds
// components while it is looping.
void Context::WakeComponent(Component* c) {
  GameObject* o = c->owner_;
  if (c->destroyed_ || !o->activeInHierarchy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    if (c->ticks_) List(c);  // bodies, colliders and sprites never cost a call per frame
    Guard(c, "Awake", [c] { c->Awake(); });
  }
  // Awake may have deactivated the object or destroyed this component, so both are tested again.
  if (!o->activeInHierarchy_ || c->destroyed_) return;
  if (c->enabled_ && !c->live_) {
    // Set before the hook, so a nested call from inside OnEnable does not send a second one.
    c->live_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
    QueueStart(c);
  }
}

void Context::Wake(GameObject* obj) {
  // Walks by index and rereads the size, because a hook may add components and move the vector's
  // storage. Slots of destroyed components are null until the end of the frame.
  for (std::size_t i = 0; i < obj->components_.size(); ++i) {
    if (!obj->activeInHierarchy_) return;
    if (Component* c = obj->components_[i].get()) WakeComponent(c);
  }
}

void Context::Sleep(GameObject* obj) {
  for (std::size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (!c) continue;
    if (c->live_) {
      c->live_ = false;
      Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Deactivating an object stops its components' routines, including those of disabled ones;
    // disabling a component through SetEnabled leaves them alone.
    if (c->awoken_) routines_->StopAll(c);
  }
}

void Context::SetEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled || c->destroyed_) return;
  c->enabled_ = enabled;
  GameObject* o = c->owner_;
  // Before Awake, or on an inactive object, only the flag changes; WakeComponent reads it when the
  // object becomes active.
  if (!o->activeInHierarchy_ || !c->awoken_) return;
  if (enabled && !c->live_) {
    c->live_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
    QueueStart(c);
  } else if (!enabled && c->live_) {
    c->live_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void Context::OnComponentAdded(Component* c) { WakeComponent(c); }

void Context::OnLayerChanged(GameObject* obj) {
  for (auto& s : systems_) s->OnLayerChanged(*obj);
}

void Context::List(Component* c) {
  c->tickIndex_ = static_cast<int>(ticking_.size());
  ticking_.push_back(c);
}

void Context::Unlist(Component* c) {
  // The entry is nulled, not erased, because Tick may be walking the list by index at this moment.
  // CompactTickList closes the gap later.
  if (c->tickIndex_ >= 0 && static_cast<std::size_t>(c->tickIndex_) < ticking_.size() &&
      ticking_[static_cast<std::size_t>(c->tickIndex_)] == c)
    ticking_[static_cast<std::size_t>(c->tickIndex_)] = nullptr;
  c->tickIndex_ = -1;
  compactNeeded_ = true;
}

void Context::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyed_) return;
  // Zero, negative and non-finite delays go to the list handled at the end of this frame. Both
  // lists hold Refs, so an object destroyed earlier by another route is simply skipped.
  if (delay > 0 && std::isfinite(delay))
    delayedDestroy_.emplace_back(time_.time + delay, Ref<GameObject>(obj));
  else
    pendingDestroy_.emplace_back(obj);
}

// Leaves the component live until the end of the frame but takes it out of the Start queue now.
void Context::Destroy(Component* comp) {
  if (!comp || comp->destroyed_) return;
  // Deferred like objects; the component is destroyed at the end of the frame.
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [comp](const Ref<Component>& r) { return r.Get() == comp; }),
                      pendingStart_.end());
  comp->startPending_ = false;
  componentsToFree_.emplace_back(comp);
}

// Hooks come first, while the component is still attached and not marked destroyed. Its memory
// then moves to the graveyard, so a component that destroys itself inside its own Update can
// return normally.
void Context::DestroyNow(Component* c) {
  if (!c || c->destroyed_) return;
  if (c->live_) {
    c->live_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  routines_->StopAll(c);
  Unlist(c);
  c->destroyed_ = true;
  c->MarkDead();
  GameObject* o = c->owner_;
  auto it = std::find_if(o->components_.begin(), o->components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != o->components_.end()) {
    componentGraveyard_.push_back(std::move(*it));
    // Keep the slot until the end of the frame: loops over components walk by index.
    *it = nullptr;
    ++o->componentsVersion_;
    ++GameObject::componentsEpoch_;
    compactNeeded_ = true;
  }
}

void Context::DestroyNow(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  std::vector<GameObject*> tree;  // pre-order
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    tree.push_back(o);
    // Children are pushed in reverse so that they pop in order: a root with children A and B,
    // where A has a child C, gives root, A, C, B.
    for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : tree) {  // their components die here, before the lists drop them
    // The whole tree is marked before any hook runs, so a hook that calls Destroy, SetActive or
    // AddComponent on one of these objects is turned away at once.
    o->destroyed_ = true;
    ++o->componentsVersion_;
  }
  ++GameObject::componentsEpoch_;
  // Disable first (OnDisable over the whole tree), then OnDestroy.
  for (GameObject* o : tree)
    if (o->activeInHierarchy_) {
      o->activeInHierarchy_ = false;
      Sleep(o);
    }
  for (GameObject* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c || c->destroyed_) continue;
      if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
      routines_->StopAll(c);
      Unlist(c);
      c->destroyed_ = true;
      c->MarkDead();
    }
  }
  // Detached after the hooks, so OnDestroy can still see the parent. Only the top is cut off;
  // objects below keep their parent links inside the dead tree.
  obj->transform_.Detach();
  for (GameObject* o : tree) {
    o->MarkDead();
    if (o->slot_ >= 0) {
      // Nulled in place, which keeps the order of objects_ and the indexes of loops now running
      // over it.
      objects_[static_cast<std::size_t>(o->slot_)] = nullptr;
      o->slot_ = -1;
      compactNeeded_ = true;
    }
    auto slot = static_cast<std::size_t>(o->ownedSlot_);
    if (o->ownedSlot_ >= 0 && slot < owned_.size() && owned_[slot].get() == o) {
      graveyard_.push_back(std::move(owned_[slot]));
      // The last owner fills the hole: with five entries and slot 1 freed, entry 4 moves to 1 and
      // its ownedSlot_ is corrected. If the object was itself last, slot equals the new size and
      // the correction is skipped.
      owned_[slot] = std::move(owned_.back());
      owned_.pop_back();
      if (slot < owned_.size() && owned_[slot]) owned_[slot]->ownedSlot_ = static_cast<int>(slot);
      o->ownedSlot_ = -1;
    }
  }
}

// Returns a copy in creation order, so callers may destroy objects while looping over it.
std::vector<GameObject*> Context::Roots() const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (o && !o->destroyed_ && !o->transform_.parent_) out.push_back(o);
  return out;
}

void Context::MarkDontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  if (obj->transform_.parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '" + obj->name() + "' is marked through its root");
    // DestroySceneObjects looks at the flag on roots alone, so marking a child would have no
    // effect.
    obj = &obj->transform_.root()->gameObject();
  }
  obj->dontDestroyOnLoad_ = true;
}

void Context::DestroySceneObjects() {
  for (GameObject* r : Roots())
    if (!r->dontDestroyOnLoad_) DestroyNow(r);
}

// ---------- the frame ----------

void Context::RunStarts() {
  // Repeats until the queue is empty: components queued by a Start get their own Start in this
  // same call. Swapping the batch out keeps the loop clear of those additions.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& r : batch) {
      Component* c = r.Get();
      if (!c) continue;
      c->startPending_ = false;
      if (c->started_ || !c->live_) continue;  // queued again at its next OnEnable
      c->started_ = true;
      Guard(c, "Start", [c] { c->Start(); });
    }
  }
}

void Context::Tick(unsigned which) {
  ++iterating_;
  const char* hook = which == Component::kTickUpdate        ? "Update"
                     : which == Component::kTickFixedUpdate ? "FixedUpdate"
                                                            : "LateUpdate";
  // The count is taken once, so components listed during the pass wait for the next one. Those not
  // yet started are skipped too, which keeps Start ahead of the first update.
  std::size_t n = ticking_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = ticking_[i];
    if (!c || !(c->ticks_ & which) || !c->live_ || !c->started_) continue;
    // Caught per component, so one that throws is logged and the rest still run.
    try {
      if (which == Component::kTickUpdate)
        c->Update();
      else if (which == Component::kTickFixedUpdate)
        c->FixedUpdate();
      else
        c->LateUpdate();
    } catch (const std::exception& e) {
      ReportHookError(c, hook, e.what());
    } catch (...) {
      ReportHookError(c, hook, "unknown error");
    }
  }
  --iterating_;
}

// With timing on, the seconds of each system add up over all the phases of a frame; Step clears
// them at its beginning.
template <class F>
void Context::EachSystem(F&& hook) {
  if (!frameTiming_) {
    for (auto& s : systems_) hook(*s);
    return;
  }
  using Clock = std::chrono::steady_clock;
  for (std::size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
    const Clock::time_point t0 = Clock::now();
    hook(*systems_[i]);
    if (systemSeconds_.size() < systems_.size()) systemSeconds_.resize(systems_.size(), 0);
    systemSeconds_[i] += std::chrono::duration<double>(Clock::now() - t0).count();
  }
}

// Gives the figures of the last timed frame that finished, or 0 for a system that has none yet.
double Context::SystemSeconds(const System& s) const {
  for (std::size_t i = 0; i < systems_.size() && i < lastSystemSeconds_.size(); ++i)
    if (systems_[i].get() == &s) return lastSystemSeconds_[i];
  return 0;
}

void Context::Step(float unscaledDt) {
  // Read once, so a hook that switches timing on in mid-frame cannot lead to a measurement without
  // a start time.
  const bool timed = frameTiming_;
  const auto frameStart = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  if (timed) systemSeconds_.assign(systems_.size(), 0);
  if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
  TimeState& t = time_;
  t.unscaledDeltaTime = unscaledDt;
  t.unscaledTime += unscaledDt;
  // The cap comes before the scale: with a maximum of 0.1 and a timeScale of 0.5, a frame of 0.3
  // advances time by 0.05 while unscaledTime gains the full 0.3.
  t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  ++t.frameCount;

  EachSystem([](System& s) { s.BeginFrame(); });
  RunStarts();

  t.fixedAccumulator += t.deltaTime;
  int steps = 0;
  // Whole steps are taken out and the remainder carries over: with a step of 0.02, a frame of 0.05
  // runs two and leaves 0.01. A step length of zero or less runs none.
  while (t.fixedAccumulator + kFixedStepSlack >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    if (steps == kMaxFixedStepsPerFrame) {
      t.fixedAccumulator = 0;  // a stalled frame does not snowball into more steps
      break;
    }
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    Tick(Component::kTickFixedUpdate);
    EachSystem([dt = t.fixedDeltaTime](System& s) { s.FixedStep(dt); });
    t.inFixedStep = false;
    t.fixedAccumulator -= t.fixedDeltaTime;
    ++steps;
    // Components made during this step are started before the next one, so they take part in it.
    RunStarts();
  }
  // The slack can let a step run slightly early and leave a tiny negative remainder.
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

  RunStarts();
  Tick(Component::kTickUpdate);
  routines_->Tick(false);
  EachSystem([dt = t.deltaTime](System& s) { s.Update(dt); });
  Tick(Component::kTickLateUpdate);
  EachSystem([](System& s) { s.LateUpdate(); });
  EachSystem([](System& s) { s.Render(); });
  routines_->Tick(true);
  EachSystem([](System& s) { s.EndOfFrame(); });

  // Clean-up comes once the hooks of the frame are done. Destroys and the pending scene work go
  // before FreeGraveyard, so what they destroy is freed in this frame as well.
  ProcessDelayedDestroys();
  scenes_->ProcessPending();
  FreeGraveyard();
  prefs_->SaveIfChanged();
  if (timed) {
    lastSystemSeconds_ = systemSeconds_;
    lastFrameSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
  }
}

void Context::RunFrames(int frames, float unscaledDt) {
  for (int i = 0; i < frames; ++i) Step(unscaledDt);
}

void Context::ProcessDelayedDestroys() {
  // Another pass follows while hooks queue more. What is still queued after the last pass stays in
  // the lists for the next frame.
  for (int guard = 0; guard < kMaxDestroyPasses; ++guard) {
    bool any = false;
    std::vector<Ref<GameObject>> batch;
    batch.swap(pendingDestroy_);
    for (auto& r : batch)
      if (GameObject* o = r.Get()) {
        DestroyNow(o);
        any = true;
      }
    std::vector<Ref<Component>> comps;
    comps.swap(componentsToFree_);
    for (auto& r : comps)
      if (Component* c = r.Get()) {
        DestroyNow(c);
        any = true;
      }
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
      if (!it->second) {
        it = delayedDestroy_.erase(it);
      } else if (time_.time + kDestroyDueSlack >= it->first) {
        DestroyNow(it->second.Get());
        it = delayedDestroy_.erase(it);
        any = true;
      } else {
        ++it;
      }
    }
    if (!any && pendingDestroy_.empty() && componentsToFree_.empty()) break;
  }
}

// Call this only when no loop over objects or components is running: indexes shift and pointers to
// destroyed things end here. Components go before objects, so an owner is still there while its
// component is freed.
void Context::FreeGraveyard() {
  if (compactNeeded_) CompactTickList();
  componentGraveyard_.clear();
  graveyard_.clear();
}

// Closes the gaps in place and keeps the order: A, null, B becomes A, B, and the index stored in B
// drops from 2 to 1.
void Context::CompactTickList() {
  compactNeeded_ = false;
  std::size_t w = 0;
  for (std::size_t r = 0; r < ticking_.size(); ++r)
    if (ticking_[r]) {
      ticking_[w] = ticking_[r];
      ticking_[w]->tickIndex_ = static_cast<int>(w);
      ++w;
    }
  ticking_.resize(w);
  w = 0;
  for (std::size_t r = 0; r < objects_.size(); ++r)
    if (objects_[r]) {
      objects_[w] = objects_[r];
      objects_[w]->slot_ = static_cast<int>(w);
      ++w;
    }
  objects_.resize(w);
  for (auto& o : owned_) {
    if (!o) continue;
    const auto end = std::remove(o->components_.begin(), o->components_.end(), nullptr);
    if (end == o->components_.end()) continue;
    o->components_.erase(end, o->components_.end());
    // Positions have shifted, so the version counters move on as they do when a component is added
    // or destroyed.
    ++o->componentsVersion_;
    ++GameObject::componentsEpoch_;
  }
}

void Context::NotifyApplicationQuit() {
  ForEachLive([this](Component* c) { Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); });
  // Saved after the hooks, so values they set are written too.
  prefs_->Save();
}

void Context::NotifyApplicationPause(bool paused) {
  ForEachLive(
      [this, paused](Component* c) { Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); }); });
  if (paused) prefs_->Save();
}

template <class F>
void Context::ForEachLive(F&& f) {
  // Walks a copy: a hook may create or destroy objects.
  std::vector<Ref<Component>> live;
  for (GameObject* o : objects_)
    if (o)
      for (auto& c : o->components_)
        if (c && c->live_) live.emplace_back(c.get());
  // An earlier hook may have disabled or destroyed a component in the copy, hence the second test.
  for (auto& r : live)
    if (Component* c = r.Get(); c && c->live_) f(c);
}

// ---------- free functions ----------

void Destroy(GameObject* obj, float delaySeconds) {
  // Goes through the object's own context, which need not be the current one. Null is ignored.
  if (obj) obj->context().Destroy(obj, delaySeconds);
}
void Destroy(Component* comp) {
  if (comp) comp->gameObject().context().Destroy(comp);
}
void DestroyImmediate(GameObject* obj) {
  if (obj) obj->context().DestroyNow(obj);
}
void DestroyImmediate(Component* comp) {
  if (comp) comp->gameObject().context().DestroyNow(comp);
}

}  // namespace engine
