/*
 * Runs coroutines step by step across frames. Start takes over the coroutine, runs it up to its
 * first wait and keeps it in entries_; Tick asks Ready which waits are over and resumes those
 * routines. BeginWait fills in the wait data that Ready reads. A routine stopped during its own
 * run is only marked, and Resume releases it once control comes back. Handles share the
 * RoutineControl with the entry, so they can still tell how a routine ended after the entry is
 * gone.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "routine_scheduler.h"

namespace engine {
namespace {
// Frame times are floats: fifty frames of 0.02 s sum to a hair under one second. A wait ends
// on the frame that reaches its time within this slack, not one frame late.
constexpr double kTimeSlack = 1e-5;
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    // The frame has one owner: clearing the source keeps two destructors from destroying the same
    // coroutine.
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace detail {

void BeginWait(WaitState& w, WaitKind kind, double seconds) {
  Context& ctx = Context::Current();
  w.kind = kind;
  w.frame = ctx.time().frameCount;
  // Clears what an earlier wait left behind, so a predicate or an awaited control must be set
  // after this call.
  w.predicate = nullptr;
  w.awaited.reset();
  if (kind == WaitKind::Seconds) w.until = ctx.time().time + seconds;
  if (kind == WaitKind::Realtime) w.until = ctx.time().unscaledTime + seconds;
}

RoutineHandle StartNested(Routine&& r, const void* awaitingPromise) {
  RoutineScheduler& s = Context::Current().routines();
  // The nested routine gets the owner of the one that awaits it, so StopAll for that component
  // reaches both.
  return s.Start(std::move(r), s.OwnerOf(awaitingPromise));
}

}  // namespace detail

RoutineHandle StartUnownedRoutine(Routine routine) {
  return Context::Current().routines().Start(std::move(routine), nullptr);
}

void StopRoutine(const RoutineHandle& handle) {
  if (Context* c = Context::TryCurrent()) c->routines().Stop(handle);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || !owner_->activeInHierarchy()) {
    Log::Warning("A routine could not be started because '" + owner_->name() + "' is inactive");
    return {};
  }
  return owner_->context().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) { owner_->context().routines().Stop(handle); }
void Component::StopAllRoutines() { owner_->context().routines().StopAll(this); }

// ---------- scheduler ----------

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e && e->h) {
      e->h.destroy();
      // Handles can outlive the scheduler; through the shared control they then see Stopped.
      e->control->state = RoutineState::Stopped;
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  auto e = std::make_unique<Entry>();
  e->h = routine.Release();
  e->owner = owner;
  if (owner) {
    e->ownerToken = owner->Token();
    owner->ownedRoutines_ = true;
  }
  e->control = std::make_shared<RoutineControl>();
  RoutineHandle handle(e->control);
  // An empty Routine has nothing to run: its handle is finished at once and no entry is kept.
  if (!e->h) {
    e->control->state = RoutineState::Finished;
    return handle;
  }
  // Stays valid although the resumed routine may start others and grow entries_: the vector then
  // moves its pointers, not the entries.
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  Resume(*raw);  // runs at once up to its first wait
  return handle;
}

Component* RoutineScheduler::OwnerOf(const void* promise) const {
  for (auto& e : entries_)
    if (e && e->h && &e->h.promise() == promise) return e->owner;
  return nullptr;
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e && e->h; }));
}

void RoutineScheduler::Release(Entry& e, RoutineState final) {
  if (e.h) {
    e.h.destroy();
    e.h = nullptr;
  }
  // A state set earlier by Stop wins over the one passed in.
  if (e.control->state == RoutineState::Running) e.control->state = final;
}

bool RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  // Above zero while a routine is running, which tells a Tick called from inside it not to erase
  // entries.
  ++depth_;
  e.h.resume();
  --depth_;
  e.running = false;
  // Checked before the error and the end, so a routine that stops itself and then throws counts as
  // Stopped and its error is not logged.
  if (e.control->state != RoutineState::Running) {  // stopped from inside
    Release(e, RoutineState::Stopped);
    return false;
  }
  auto& p = e.h.promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("A routine ended with an error: ") + ex.what());
    } catch (...) {
      Log::Error("A routine ended with an unknown error");
    }
    Release(e, RoutineState::Failed);
    return false;
  }
  if (e.h.done()) {
    Release(e, RoutineState::Finished);
    return false;
  }
  return true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!handle.valid()) return;
  for (auto& e : entries_)
    if (e && e->control == handle.control()) {
      if (e->control->state == RoutineState::Running) e->control->state = RoutineState::Stopped;
      // A coroutine may be destroyed only while suspended, so a running one is just marked here
      // and released by Resume.
      if (!e->running) Release(*e, RoutineState::Stopped);
      return;
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
  // A null owner picks the routines that were started without one.
  if (owner && !owner->ownedRoutines_) return;  // none of its own ever started
  for (auto& e : entries_)
    if (e && e->h && e->owner == owner) {
      if (e->control->state == RoutineState::Running) e->control->state = RoutineState::Stopped;
      if (!e->running) Release(*e, RoutineState::Stopped);
    }
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
  using detail::WaitKind;
  const auto& w = e.h.promise().wait;
  const TimeState& t = ctx_.time();
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
  // A wait begun in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
  bool later = t.frameCount > w.frame;
  switch (w.kind) {
    case WaitKind::None:
      return true;
    case WaitKind::Frame:
      return later;
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::Seconds:
      return later && t.time + kTimeSlack >= w.until;
    case WaitKind::Realtime:
      return later && t.unscaledTime + kTimeSlack >= w.until;
    case WaitKind::Until:
      // Without a predicate the wait is over on the next frame; the While case treats it the same
      // way.
      return later && (!w.predicate || w.predicate());
    case WaitKind::While:
      return later && !(w.predicate && w.predicate());
    case WaitKind::Other:
      return later && (!w.awaited || w.awaited->state != RoutineState::Running);
  }
  return true;
}

void RoutineScheduler::Tick(bool endOfFrame) {
  // Index walk: routines started during the tick join at the end and wait for their own
  // wait, which cannot be over yet.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (!e || !e->h || e->running) continue;
    // The component may be gone, so its pointer is only tested for null and the token tells
    // whether it still lives.
    if (e->owner && !(e->ownerToken->alive)) {
      Release(*e, RoutineState::Stopped);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(*e, endOfFrame);
    } catch (const std::exception& ex) {
      // A failing predicate ends only its own routine; the walk goes on with the next.
      Log::Error(std::string("A routine's wait condition failed: ") + ex.what());
      Release(*e, RoutineState::Failed);
      continue;
    }
    if (ready) Resume(*e);
  }
  // Inside a running routine the outer Tick is still walking by index and Resume still uses its
  // entry, so ended entries are left for the outermost call to erase.
  if (depth_ == 0)
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e || !e->h; }),
                   entries_.end());
}

}  // namespace engine
