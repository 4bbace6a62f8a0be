#pragma once
// The tween kinds behind the shortcuts: a value read and written through two functions, and
// the punch, which shakes a vector about its start and comes back to it.
#include <cmath>
#include <functional>
#include <utility>

#include "engine/math.h"
#include "engine/tween/tween.h"

namespace engine {

namespace detail {
inline float LerpValue(float a, float b, float p) { return a + (b - a) * p; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float p) { return a + (b - a) * p; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float p) { return a + (b - a) * p; }
inline Color LerpValue(Color a, Color b, float p) { return Color::Lerp(a, b, p); }
inline float AddValue(float a, float b) { return a + b; }
inline Vec2 AddValue(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 AddValue(Vec3 a, Vec3 b) { return a + b; }
inline Color AddValue(Color a, Color b) { return a + b; }
}  // namespace detail

// Moves a value of type T (float, Vec2, Vec3, Color) from its start to `goal`. The getter is
// read once, when the tween begins; the setter is called on every advance. Both are called
// only while the tween's target lives.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T goal)
      : get_(std::move(get)), set_(std::move(set)), goal_(goal) {}

  // Angles (degrees): the goal is reached by the shortest way in Fast mode.
  void SetAngleMode(RotateMode mode) {
    angle_ = true;
    mode_ = mode;
  }
  bool SetFrom(const TweenValue& v) override {
    if (const T* p = std::get_if<T>(&v)) {
      from_ = *p;
      hasFrom_ = true;
      return true;
    }
    return false;
  }
  T start() const { return start_; }
  T end() const { return end_; }

 protected:
  void Begin() override {
    start_ = hasFrom_ ? from_ : (get_ ? get_() : T{});
    end_ = relative ? detail::AddValue(start_, goal_) : goal_;
    if constexpr (std::is_same_v<T, float>) {
      if (angle_ && mode_ == RotateMode::Fast) end_ = start_ + mathf::DeltaAngle(start_, end_);
    }
  }
  void Apply(float p) override {
    if (set_) set_(detail::LerpValue(start_, end_, p));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T goal_;
  T from_{};
  bool hasFrom_ = false;
  T start_{};
  T end_{};
  bool angle_ = false;
  RotateMode mode_ = RotateMode::Fast;
};

// Shakes a vector about its start: the first swing reaches start + punch, each following swing
// turns the other way and is smaller, the last one ends back on the start. `vibrato` is the
// number of swings over the whole duration (at least 1); `elasticity` (0..1) scales the swings
// that go back past the start (0: it only ever moves towards the punch). The motion is shaped
// by the swings themselves, so the easing only warps its time and defaults to Linear.
class PunchTween : public Tween {
 public:
  PunchTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int vibrato, float elasticity);
  bool SetFrom(const TweenValue& v) override;
  // The offset from the start at normalised time t.
  static float Swing(float t, int vibrato, float elasticity);

 protected:
  void Begin() override;
  void Apply(float p) override;

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  Vec3 punch_;
  int vibrato_;
  float elasticity_;
  Vec3 start_{};
  Vec3 from_{};
  bool hasFrom_ = false;
};

}  // namespace engine
