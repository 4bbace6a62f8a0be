#pragma once
// The input system of a context. Events queued between frames (from the window, or from a
// script) become the frame's touches and button states at the start of the next frame
// (System::BeginFrame), so every behaviour of a frame sees the same input.
//
// Touches: each finger of the platform is a touch. On a desktop the left mouse button is the
// first finger. On a touchscreen the first finger down is also mouse button 0 and moves the
// pointer, as a phone reports it (scripted touches do the same, so they press the interface
// exactly as a finger would). Holding the right button while the left is down pins that first finger where it
// is and makes the cursor a second finger, until the right button is released; the first finger
// then follows the cursor again.
//
// One change a frame: a finger that lands and lifts between two frames reports Began in one
// frame and Ended in the next; a button pressed and released between two frames reports its
// press and its release in successive frames. No tap is lost to a fast frame.
// Main thread only.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/touch.h"
#include "engine/system.h"

namespace engine {

class Context;

class InputSystem : public System {
 public:
  explicit InputSystem(Context* ctx = nullptr) : ctx_(ctx) {}

  // Adds the input system to `ctx`, or returns the one it has. Install it before the systems
  // that read input (the interface), so its frame starts first.
  static InputSystem& Install(Context& ctx);
  static InputSystem* Of(const Context& ctx);
  static InputSystem* Current();

  // Takes an event for the next frame.
  void Queue(const InputEvent& e);
  // Plays `e` at the start of frame `frame` (Context::time().frameCount after that frame's
  // count is raised): scripted sessions schedule a whole run of input this way.
  void Schedule(long long frame, const InputEvent& e);

  void BeginFrame() override;

  // --- the frame's state ---
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they began. Out of range: a default touch (with a warning).
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetMouseButton(int button) const;      // held
  bool GetMouseButtonDown(int button) const;  // pressed this frame
  bool GetMouseButtonUp(int button) const;    // released this frame
  Vec2 mousePosition() const { return mouse_; }
  // The back button was pressed this frame (one press a frame; a second waits for the next).
  bool GetBackButtonDown() const { return back_; }
  bool GetKeyDown(KeyCode key) const;  // pressed this frame

  // Events waiting for a frame (queued now plus scheduled).
  std::size_t pendingCount() const { return queue_.size() + scheduled_.size(); }

 private:
  struct Finger {
    std::int64_t source;  // platform id; kMouseFinger for the mouse's first finger
    int id;
    Vec2 position, previous, start;
    TouchPhase phase;
    bool pinned = false;
  };
  static constexpr std::int64_t kMouseFinger = INT64_MIN;
  static constexpr std::int64_t kCursorFinger = INT64_MIN + 1;
  static constexpr std::int64_t kMouseChannel = INT64_MIN + 2;
  static constexpr std::int64_t kNoFinger = INT64_MIN + 3;
  static constexpr std::int64_t kBackChannel = INT64_MIN + 4;

  // Applies one event; false when it must wait for the next frame.
  bool Apply(const InputEvent& e);
  bool FingerDown(std::int64_t source, Vec2 p);
  bool FingerMove(std::int64_t source, Vec2 p);
  bool FingerEnd(std::int64_t source, Vec2 p, TouchPhase how, bool usePosition);
  bool MouseDown(int button, Vec2 p, bool fromTouch);
  bool MouseUp(int button, Vec2 p, bool fromTouch);
  void MouseMove(Vec2 p, bool fromTouch);
  Finger* Find(std::int64_t source);
  int FreeId() const;
  bool changedThisFrame(std::int64_t source) const;
  void BuildTouches();

  Context* ctx_;
  std::deque<InputEvent> queue_;
  std::vector<std::pair<long long, InputEvent>> scheduled_;
  std::vector<Finger> fingers_;
  std::vector<std::int64_t> changed_;  // fingers whose phase changed this frame
  std::vector<Touch> touches_;
  static constexpr int kButtons = 3;
  bool held_[kButtons] = {};
  bool down_[kButtons] = {};
  bool up_[kButtons] = {};
  bool buttonChanged_[kButtons] = {};
  Vec2 mouse_{};
  bool back_ = false;
  std::vector<int> keysDown_;         // KeyCodes pressed this frame
  std::int64_t primary_ = kNoFinger;  // the touchscreen finger that holds button 0
};

}  // namespace engine
