#pragma once
// A tween moves one value of one target from where it is to a goal over a duration, along an
// easing curve. The tween system (tween_system.h) advances every tween once per frame, after
// the behaviours' Update and the routines. Start tweens with the shortcuts of tweens.h; a
// TweenHandle reads and adjusts the tween afterwards.
//
// Life of a tween:
//   Delayed    waiting out its delay (only when it has one)
//   Playing    running; the start value is read on its first advance, not when it is made, so
//              edits made in the same frame before it runs are the ones it starts from
//   Paused     held by Pause() until Play()
//   Completed  reached its end: the value sits exactly on the goal (or on the start after an
//              even number of yoyo legs), the completion callback has run
//   Killed     stopped by Kill() where it was, without completing and without its callback;
//              also the state of a tween whose target (or linked object) was destroyed
// Callbacks run on the main thread inside the tween system's update; they may start and kill
// tweens, those of the same target included. A tween started from a callback first advances
// on the next frame.
#include <functional>
#include <memory>
#include <variant>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/tween/ease.h"

namespace engine {

enum class TweenState { Delayed, Playing, Paused, Completed, Killed };

// Restart jumps back to the start for each loop; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };

// How a rotation reaches its goal angle: Fast takes the shortest way (never more than half a
// turn); FastBeyond360 turns by the plain difference, so a goal of 720 makes whole turns.
enum class RotateMode { Fast, FastBeyond360 };

using TweenValue = std::variant<float, Vec2, Vec3, Color>;

class Tween {
 public:
  Tween() = default;
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- settings (the handle's setters write these) ---
  float duration = 0;  // seconds per loop
  float delay = 0;     // seconds before the first loop
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;  // advances by real time, so it runs while the game is paused
  bool relative = false;  // the goal is an offset from the start value
  std::function<void()> onComplete;
  std::function<void()> onUpdate;  // after each advance that changed the value

  // --- the target ---
  // `key` names what the tween moves, for Kill and IsTweening (a transform, a component).
  // `life` is the object whose destruction drops the tween; `link` an optional second one.
  const void* key = nullptr;
  Ref<Object> life;
  bool hasLife = false;
  Ref<Object> link;
  bool hasLink = false;

  TweenState state() const { return state_; }
  bool active() const {
    return state_ == TweenState::Delayed || state_ == TweenState::Playing || state_ == TweenState::Paused;
  }
  // Seconds played since the end of the delay (all loops together).
  double elapsed() const { return elapsed_; }
  int completedLoops() const;
  // False once the target or the linked object has been destroyed.
  bool targetAlive() const;

  // A delay only counts before the tween has begun moving.
  void SetDelay(float seconds);

  // Advances by `dt` seconds; the system calls this.
  void Advance(float dt);
  // Stops where it is (complete = false) or jumps to the end and completes.
  void Kill(bool complete);
  void Pause();
  void Play();

  // Typed start value ("from"); false when the value's type does not match the tween's.
  virtual bool SetFrom(const TweenValue& v) = 0;

 protected:
  // Reads the start value from the target.
  virtual void Begin() = 0;
  // Writes the value at eased progress `p` (0 start, 1 goal; may overshoot).
  virtual void Apply(float p) = 0;
  // Progress at normalised time `t` of one loop; the easing curve, unless a tween shapes its
  // own motion.
  virtual float Shape(float t) const { return Evaluate(ease, t); }

 private:
  void Finish();
  float FinalProgress() const;

  TweenState state_ = TweenState::Playing;
  bool begun_ = false;
  double delayElapsed_ = 0;
  double elapsed_ = 0;         // within the current pair of loops for endless tweens
  long long loopsFolded_ = 0;  // loops dropped from elapsed_ so an endless tween keeps its precision
  TweenState pausedFrom_ = TweenState::Playing;
};

// A handle to a started tween. Setters return the handle so calls chain:
//   tween::Scale(t, 1.2f, 0.5f).SetEase(Ease::InOutSine).OnComplete([] { ... });
// A default handle (or one from a shortcut that could not start a tween) is empty: its setters
// do nothing and it reads as Killed.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> t) : t_(std::move(t)) {}

  TweenHandle& SetEase(Ease e);
  TweenHandle& SetDelay(float seconds);
  // `count` loops (-1: without end) of the given type. A count of 0 counts as 1.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // true: real time (runs while the time scale is 0); false: game time.
  TweenHandle& SetUnscaled(bool unscaled = true);
  TweenHandle& SetRelative(bool relative = true);
  // Starts from this value instead of the target's current one.
  TweenHandle& From(float v) { return FromValue(v); }
  TweenHandle& From(Vec2 v) { return FromValue(v); }
  TweenHandle& From(Vec3 v) { return FromValue(v); }
  TweenHandle& From(Color v) { return FromValue(v); }
  TweenHandle& OnComplete(std::function<void()> f);
  TweenHandle& OnUpdate(std::function<void()> f);
  // Drops the tween (as a kill) once `obj` is destroyed: for callbacks that use `obj`.
  TweenHandle& SetLink(const Object& obj);

  TweenState state() const { return t_ ? t_->state() : TweenState::Killed; }
  bool IsActive() const { return t_ && t_->active(); }
  bool IsPlaying() const { return t_ && t_->state() == TweenState::Playing; }
  bool IsComplete() const { return t_ && t_->state() == TweenState::Completed; }
  double Elapsed() const { return t_ ? t_->elapsed() : 0; }
  float Duration() const { return t_ ? t_->duration : 0; }
  int CompletedLoops() const { return t_ ? t_->completedLoops() : 0; }

  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  explicit operator bool() const { return t_ != nullptr; }
  Tween* get() const { return t_.get(); }

 private:
  TweenHandle& FromValue(const TweenValue& v);
  std::shared_ptr<Tween> t_;
};

}  // namespace engine
