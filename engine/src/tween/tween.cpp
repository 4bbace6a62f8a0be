/*
 * Runs the clock and life cycle shared by all tweens. Advance adds frame time, first to the delay
 * and then to the running time, and turns it into a progress value that goes to Apply; Begin runs
 * once before the first Apply. A tween ends either through Finish, which applies the final value
 * and runs the callbacks, or as Killed. TweenHandle forwards to the tween it holds and does
 * nothing when it holds none.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6;
}

// The flags tell a tween that never had a life or link from one whose object is gone; only the
// latter counts as dead.
bool Tween::targetAlive() const {
  if (hasLife && !life) return false;
  if (hasLink && !link) return false;
  return true;
}

int Tween::completedLoops() const {
  if (state_ == TweenState::Completed && loops > 0) return loops;
  if (duration <= 0) return 0;
  // Adds the loops Advance has folded out of elapsed_, so an endless tween still reports its full
  // count.
  return static_cast<int>(loopsFolded_ + static_cast<long long>(std::floor((elapsed_ + kTimeSlack) / duration)));
}

float Tween::FinalProgress() const {
  // An even number of yoyo legs ends where it started.
  if (loops > 0 && loopType == LoopType::Yoyo && loops % 2 == 0) return 0.0f;
  return 1.0f;
}

void Tween::SetDelay(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  delay = seconds;
  // After the start a new delay is only stored; going back to Delayed would interrupt a running
  // tween.
  if (begun_) return;
  if (state_ == TweenState::Playing && delay > 0) state_ = TweenState::Delayed;
  if (state_ == TweenState::Delayed && delay <= 0) state_ = TweenState::Playing;
}

void Tween::Finish() {
  Apply(FinalProgress());
  // Set before the callbacks, so they see the tween as completed.
  state_ = TweenState::Completed;
  if (onUpdate) onUpdate();
  if (onComplete) {
    auto done = std::move(onComplete);  // a callback that restarts this target must not find itself
    onComplete = nullptr;
    done();
  }
}

void Tween::Advance(float dt) {
  if (state_ != TweenState::Delayed && state_ != TweenState::Playing) return;
  // Checked before anything else in the frame, so neither Begin nor Apply runs for a target that
  // is gone.
  if (!targetAlive()) {
    state_ = TweenState::Killed;
    return;
  }
  double step = std::isfinite(dt) && dt > 0 ? dt : 0.0;
  if (state_ == TweenState::Delayed) {
    delayElapsed_ += step;
    if (delayElapsed_ + kTimeSlack < delay) return;
    // Time beyond the delay counts towards the tween: delay 0.25 with 0.3 elapsed leaves a step of
    // 0.05. The max guards the case where the slack ended the delay a hair early.
    step = std::max(0.0, delayElapsed_ - delay);
    state_ = TweenState::Playing;
  }
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  elapsed_ += step;
  // Frame times summed in floats fall a hair short of round durations; within a microsecond
  // counts as there, so a 0.3 s tween at 0.1 s frames ends on its third frame.
  if (!(duration > 0) || (loops >= 0 && elapsed_ + kTimeSlack >= static_cast<double>(duration) * std::max(loops, 1))) {
    Finish();
    return;
  }
  const double len = duration;
  long long index = static_cast<long long>(std::floor((elapsed_ + kTimeSlack) / len));
  // Keeps elapsed_ small so endless tweens do not lose precision. With length 1 and elapsed_ 5.25,
  // index 5 folds 4 away, leaving 1.25 and index 1, still odd.
  if (loops < 0 && index >= 2) {
    long long fold = index - index % 2;  // keep the parity, so a yoyo keeps its direction
    elapsed_ -= static_cast<double>(fold) * len;
    loopsFolded_ += fold;
    index -= fold;
  }
  // The slack can raise index just before the loop boundary, which makes the difference slightly
  // negative; max lifts it to 0.
  float t = std::max(0.0f, static_cast<float>((elapsed_ - static_cast<double>(index) * len) / len));
  bool backwards = loopType == LoopType::Yoyo && (index % 2) == 1;
  Apply(backwards ? Shape(1.0f - t) : Shape(t));
  if (onUpdate) onUpdate();
}

void Tween::Kill(bool complete) {
  if (!active()) return;
  if (!complete || !targetAlive()) {
    state_ = TweenState::Killed;
    return;
  }
  // Completing a tween that never ran still needs Begin, so that start values exist before Finish
  // applies the end.
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  Finish();
}

void Tween::Pause() {
  if (state_ != TweenState::Delayed && state_ != TweenState::Playing) return;
  // Remembered so that Play resumes a delay as a delay.
  pausedFrom_ = state_;
  state_ = TweenState::Paused;
}

void Tween::Play() {
  if (state_ == TweenState::Paused) state_ = pausedFrom_;
}

// ---------- handle ----------

TweenHandle& TweenHandle::SetEase(Ease e) {
  if (t_) t_->ease = e;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (t_) t_->SetDelay(seconds);
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (t_) {
    // Any negative count means endless, and 0 is raised to 1.
    t_->loops = count < 0 ? -1 : std::max(count, 1);
    t_->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (t_) t_->unscaled = unscaled;
  return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (t_) t_->relative = relative;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
  if (t_) t_->onComplete = std::move(f);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> f) {
  if (t_) t_->onUpdate = std::move(f);
  return *this;
}
TweenHandle& TweenHandle::SetLink(const Object& obj) {
  if (t_) {
    t_->link = Ref<Object>(const_cast<Object*>(&obj));
    // From here on the tween is killed at its next Advance once obj is gone.
    t_->hasLink = true;
  }
  return *this;
}
TweenHandle& TweenHandle::FromValue(const TweenValue& v) {
  if (t_) t_->SetFrom(v);
  return *this;
}
void TweenHandle::Kill(bool complete) {
  if (t_) t_->Kill(complete);
}
void TweenHandle::Pause() {
  if (t_) t_->Pause();
}
void TweenHandle::Play() {
  if (t_) t_->Play();
}

}  // namespace engine
