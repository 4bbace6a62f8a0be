/*
 * Turns queued input events into touches, button states and key presses that hold for one frame.
 * Queue and Schedule only store events; BeginFrame resets the per-frame flags, applies what is due
 * and rebuilds the touch list. A finger or button may change state only once per frame, and events
 * that would break this wait for the next one, so a press and release that arrive together are
 * both seen. The mouse also drives up to two simulated fingers, while the first real finger drives
 * button 0.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <string>

#include "engine/context.h"
#include "engine/log.h"

namespace engine {

InputSystem& InputSystem::Install(Context& ctx) {
  // Calling this again returns the system already there, so a context gets just one.
  if (InputSystem* s = ctx.GetSystem<InputSystem>()) return *s;
  return ctx.AddSystem<InputSystem>(&ctx);
}

InputSystem* InputSystem::Of(const Context& ctx) { return ctx.GetSystem<InputSystem>(); }

InputSystem* InputSystem::Current() {
  Context* ctx = Context::TryCurrent();
  return ctx ? ctx->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Queue(const InputEvent& e) { queue_.push_back(e); }

void InputSystem::Schedule(long long frame, const InputEvent& e) { scheduled_.emplace_back(frame, e); }

// The index is a place in this frame's list, not a fingerId.
Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Warning("GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) + " touches");
    return {};
  }
  return touches_[static_cast<std::size_t>(index)];
}

bool InputSystem::GetMouseButton(int b) const { return b >= 0 && b < kButtons && held_[b]; }
bool InputSystem::GetMouseButtonDown(int b) const { return b >= 0 && b < kButtons && down_[b]; }
bool InputSystem::GetMouseButtonUp(int b) const { return b >= 0 && b < kButtons && up_[b]; }

InputSystem::Finger* InputSystem::Find(std::int64_t source) {
  for (Finger& f : fingers_)
    if (f.source == source) return &f;
  return nullptr;
}

int InputSystem::FreeId() const {
  // Takes the lowest free id: with 0 and 2 in use it returns 1. A lifted finger keeps its id until
  // the next BeginFrame removes it.
  for (int id = 0;; ++id) {
    bool used = false;
    for (const Finger& f : fingers_) used = used || f.id == id;
    if (!used) return id;
  }
}

bool InputSystem::changedThisFrame(std::int64_t source) const {
  return std::find(changed_.begin(), changed_.end(), source) != changed_.end();
}

// As in the other handlers, false means the event must wait for a later frame; true means it is
// used up, even if it had no effect.
bool InputSystem::FingerDown(std::int64_t source, Vec2 p) {
  if (changedThisFrame(source)) return false;
  if (Finger* f = Find(source)) {
    if (IsDown(f->phase)) {  // a second landing of a finger already down: a move
      f->position = p;
      return true;
    }
  }
  // The first finger of a touchscreen is also the primary button, as on a phone; it waits a
  // frame when the button already changed in this one, so touch and button agree.
  bool primary = source != kMouseFinger && source != kCursorFinger && primary_ == kNoFinger && !held_[0];
  if (primary && buttonChanged_[0]) return false;
  // All three positions start at the landing point, so the first movement is measured from there.
  fingers_.push_back(Finger{source, FreeId(), p, p, p, TouchPhase::Began});
  changed_.push_back(source);
  if (primary) {
    primary_ = source;
    held_[0] = down_[0] = buttonChanged_[0] = true;
    mouse_ = p;
  }
  return true;
}

bool InputSystem::FingerMove(std::int64_t source, Vec2 p) {
  Finger* f = Find(source);
  // Moves of an unknown, lifted or pinned finger are used up without effect.
  if (!f || !IsDown(f->phase) || f->pinned) return true;
  f->position = p;
  if (source == primary_) mouse_ = p;
  return true;
}

bool InputSystem::FingerEnd(std::int64_t source, Vec2 p, TouchPhase how, bool usePosition) {
  Finger* f = Find(source);
  // Tested before the once-per-frame rule, so a second lift in the same frame is dropped instead
  // of held back.
  if (!f || !IsDown(f->phase)) return true;
  if (changedThisFrame(source)) return false;
  if (usePosition && !f->pinned) f->position = p;
  // The finger stays in the list with its final phase for the rest of this frame, so the end can
  // be seen.
  f->phase = how;
  changed_.push_back(source);
  if (source == primary_) {
    primary_ = kNoFinger;
    held_[0] = false;
    up_[0] = buttonChanged_[0] = true;
    mouse_ = f->position;
  }
  return true;
}

bool InputSystem::MouseDown(int b, Vec2 p, bool fromTouch) {
  if (b < 0 || b >= kButtons) return true;
  if (buttonChanged_[b]) return false;
  if (held_[b]) return true;
  Finger* first = Find(kMouseFinger);
  // These checks come before any state changes. The results of the FingerDown calls below are
  // ignored, so a refusal there would leave button and touch out of step.
  if (!fromTouch) {
    if (b == 0 && changedThisFrame(kMouseFinger)) return false;
    if (b == 1 && first && IsDown(first->phase) && changedThisFrame(kCursorFinger)) return false;
  }
  held_[b] = down_[b] = buttonChanged_[b] = true;
  mouse_ = p;
  // Mouse events that stem from a touch set the button only; no finger is simulated for them.
  if (fromTouch) return true;
  if (b == 0) {
    FingerDown(kMouseFinger, p);
  } else if (b == 1 && first && IsDown(first->phase) && !Find(kCursorFinger)) {
    // The second button leaves the first finger where it is and puts another under the cursor, so
    // a mouse can make two-finger gestures.
    first->pinned = true;
    FingerDown(kCursorFinger, p);
  } else if (first) {
    FingerMove(kMouseFinger, p);
  }
  return true;
}

bool InputSystem::MouseUp(int b, Vec2 p, bool fromTouch) {
  if (b < 0 || b >= kButtons) return true;
  if (buttonChanged_[b]) return false;
  if (!held_[b]) return true;
  Finger* cursor = Find(kCursorFinger);
  bool cursorDown = cursor && IsDown(cursor->phase);
  if (!fromTouch) {
    // Releasing button 0 may lift both simulated fingers, so neither may have changed yet this
    // frame.
    if (b == 0 && (changedThisFrame(kMouseFinger) || (cursorDown && changedThisFrame(kCursorFinger)))) return false;
    if (b == 1 && cursorDown && changedThisFrame(kCursorFinger)) return false;
  }
  held_[b] = false;
  up_[b] = buttonChanged_[b] = true;
  mouse_ = p;
  if (fromTouch) return true;
  if (b == 0) {
    // The second finger needs the first: both lift together, the first where it was pinned.
    if (cursorDown) FingerEnd(kCursorFinger, p, TouchPhase::Ended, true);
    FingerEnd(kMouseFinger, p, TouchPhase::Ended, true);
  } else if (b == 1 && cursorDown) {
    FingerEnd(kCursorFinger, p, TouchPhase::Ended, true);
    if (Finger* first = Find(kMouseFinger)) {
      // Must be cleared before the move, which a pinned finger would ignore.
      first->pinned = false;
      FingerMove(kMouseFinger, p);  // back under the cursor
    }
  }
  return true;
}

void InputSystem::MouseMove(Vec2 p, bool fromTouch) {
  mouse_ = p;
  if (fromTouch) return;
  // Absent fingers are skipped, and while the first is pinned only the second follows the cursor.
  FingerMove(kMouseFinger, p);
  FingerMove(kCursorFinger, p);
}

bool InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::FingerDown:
      return FingerDown(e.finger, e.position);
    case InputEventType::FingerMove:
      return FingerMove(e.finger, e.position);
    case InputEventType::FingerUp:
      return FingerEnd(e.finger, e.position, TouchPhase::Ended, true);
    case InputEventType::FingerCancel:
      return FingerEnd(e.finger, e.position, TouchPhase::Cancelled, false);
    case InputEventType::MouseDown:
      return MouseDown(e.button, e.position, e.fromTouch);
    case InputEventType::MouseUp:
      return MouseUp(e.button, e.position, e.fromTouch);
    case InputEventType::MouseMove:
      MouseMove(e.position, e.fromTouch);
      return true;
    case InputEventType::Back:
      if (back_) return false;
      back_ = true;
      return true;
    case InputEventType::KeyDown:
      // The key code travels in the button field. Keys have no once-per-frame limit, so two
      // presses of one key in a frame read as one.
      keysDown_.push_back(e.button);
      return true;
    case InputEventType::CancelAll: {
      // Everything is checked before anything is cancelled, so the event either takes full effect
      // or waits whole.
      for (const Finger& f : fingers_)
        if (IsDown(f.phase) && changedThisFrame(f.source)) return false;
      for (int b = 0; b < kButtons; ++b)
        if (held_[b] && buttonChanged_[b]) return false;
      for (Finger& f : fingers_) {
        f.pinned = false;
        FingerEnd(f.source, f.position, TouchPhase::Cancelled, false);
      }
      primary_ = kNoFinger;
      for (int b = 0; b < kButtons; ++b)
        if (held_[b]) {
          held_[b] = false;
          up_[b] = buttonChanged_[b] = true;
        }
      return true;
    }
  }
  return true;
}

bool InputSystem::GetKeyDown(KeyCode key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), static_cast<int>(key)) != keysDown_.end();
}

void InputSystem::BeginFrame() {
  // Last frame's ended and cancelled touches are gone now.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !IsDown(f.phase); }),
                 fingers_.end());
  // The baseline for this frame's movement; it must be taken before any event is applied.
  for (Finger& f : fingers_) f.previous = f.position;
  changed_.clear();
  keysDown_.clear();
  for (int b = 0; b < kButtons; ++b) down_[b] = up_[b] = buttonChanged_[b] = false;
  back_ = false;

  if (!scheduled_.empty()) {
    long long frame = ctx_ ? ctx_->time().frameCount : 0;
    // A stable sort keeps events for the same frame in the order they were scheduled.
    std::stable_sort(scheduled_.begin(), scheduled_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t due = 0;
    while (due < scheduled_.size() && scheduled_[due].first <= frame) ++due;
    // Overdue events count as well: with frames 3, 5 and 9 scheduled, frame 5 takes the first two.
    for (std::size_t i = 0; i < due; ++i) queue_.push_back(scheduled_[i].second);
    scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(due));
  }

  // Events in arrival order; one that would change a finger or a button a second time this
  // frame waits, and so does everything after it on the same finger (or the mouse), so each
  // finger's events keep their order.
  std::deque<InputEvent> later;
  std::vector<std::int64_t> blocked;
  bool blockAll = false;
  auto channel = [](const InputEvent& e) {
    switch (e.type) {
      case InputEventType::FingerDown:
      case InputEventType::FingerMove:
      case InputEventType::FingerUp:
      case InputEventType::FingerCancel:
        return e.finger;
      case InputEventType::Back:
        return kBackChannel;
      default:
        // Key presses and CancelAll share the mouse's channel, so they also wait behind a held
        // mouse event.
        return kMouseChannel;
    }
  };
  // If down, up, down for one finger arrive together, this frame takes the first down. The up is
  // refused and blocks the channel, so the next frame takes the up and the one after that the last
  // down.
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    std::int64_t ch = channel(e);
    bool wait = blockAll || std::find(blocked.begin(), blocked.end(), ch) != blocked.end();
    if (!wait && !Apply(e)) wait = true;
    if (wait) {
      later.push_back(e);
      if (e.type == InputEventType::CancelAll)
        blockAll = true;
      else
        blocked.push_back(ch);
    }
  }
  queue_.swap(later);

  for (Finger& f : fingers_) {
    if (changedThisFrame(f.source)) continue;  // Began, Ended or Cancelled this frame
    // Only the net movement counts: a finger that moves away and back within a frame is
    // Stationary.
    f.phase = (f.position == f.previous) ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  BuildTouches();
}

void InputSystem::BuildTouches() {
  touches_.clear();
  for (const Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // A finger may land and move in the same frame; it still reports no delta while its phase is
    // Began.
    t.deltaPosition = f.phase == TouchPhase::Began ? Vec2{} : f.position - f.previous;
    t.startPosition = f.start;
    t.phase = f.phase;
    touches_.push_back(t);
  }
}

}  // namespace engine
