/*
 * Plays a list of tweens on the object's own transform, one entry at a time, from a coroutine
 * begun in Start. Sequence gives PlayAnimation a callback that raises stepDone_ and then waits on
 * that flag. A finite entry passes the callback to its last tween, while the looping entries drop
 * it, and that is what keeps the coroutine waiting at a loop.
 */
#include "ui/DWAnimation.h"

#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "util/WaitForSecondCache.h"

namespace game {

void DWAnimation::Reflect(engine::Fields<DWAnimation>& f) { f("dWAnimtionTypes", &DWAnimation::dWAnimtionTypes); }
namespace {
constexpr float kGrow = 1.2f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kSettleSeconds = 0.3f;
// The pulse ends are handed to the tween as they are, whereas kGrow multiplies the scale the
// object already has.
constexpr float kPulseHigh = 1.1f;
constexpr float kPulseLow = 0.9f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kSwing = 0.5f;
constexpr float kSwingSeconds = 1.0f;
constexpr float kCenterSeconds = 2.0f;
}  // namespace

void DWAnimation::Start() { StartRoutine(Sequence()); }

engine::Routine DWAnimation::Sequence() {
  // Copied: the list is scene data and may be edited while the sequence waits.
  const std::vector<DWAnimtionType> list = dWAnimtionTypes;
  const std::function<bool()> completed = [this] { return stepDone_; };
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Must be lowered before PlayAnimation: a value outside the enum completes inside that call,
    // and lowering the flag afterwards would lose the signal and leave the wait without an end.
    stepDone_ = false;
    PlayAnimation(list[i], [this] { stepDone_ = true; });
    co_await engine::WaitUntil{completed};
    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;
  }
}

void DWAnimation::PlayAnimation(DWAnimtionType type, std::function<void()> onComplete) {
  engine::Transform& t = transform();
  // Lets callers pass an empty function; calling an empty std::function directly would throw.
  auto complete = [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  };
  using engine::Ease;
  using engine::LoopType;
  namespace tw = engine::tween;
  switch (type) {
    case DWAnimtionType::Scale: {
      // Read before the scale is zeroed, or the object would settle at nothing. From scale 1 it
      // grows from 0 to 1.2 in 0.5 s, then settles back to 1 in 0.3 s.
      _originalScale = t.localScale();
      _toScale = _originalScale * kGrow;
      t.SetLocalScale({0, 0, 0});
      tw::Kill(t);
      engine::Transform* self = &t;
      // Copied into the callback, so a later Scale call that rewrites _originalScale does not
      // change where this one settles.
      const engine::Vec3 rest = _originalScale;
      tw::Scale(t, _toScale, kGrowSeconds).SetEase(Ease::InOutSine).OnComplete([self, rest, complete] {
        tw::Scale(*self, rest, kSettleSeconds).SetEase(Ease::OutBounce).OnComplete(complete);
      });
      return;
    }
    case DWAnimtionType::LoopScale: {
      engine::Transform* self = &t;
      // 1.1, then 0.9, then 1.1 again, for good: a back-and-forth between the two.
      tw::Scale(t, kPulseHigh, kPulseSeconds).SetEase(Ease::InOutSine).OnComplete([self] {
        tw::Scale(*self, kPulseLow, kPulseSeconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
      });
      return;
    }
    case DWAnimtionType::LoopHorizontal: {
      // The band is taken once, from the world position at the first play: y = 3 gives 2.5 to 3.5.
      // Later plays reuse it, so replaying in the middle of a bob does not shift the band.
      if (!boundsY_) {
        boundsY_ = true;
        maxY = t.position().y + kSwing;
        minY = t.position().y - kSwing;
      }
      engine::Transform* self = &t;
      const float low = minY;
      tw::MoveY(t, maxY, kSwingSeconds).SetEase(Ease::InOutSine).OnComplete([self, low] {
        tw::MoveY(*self, low, kSwingSeconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
      });
      return;
    }
    case DWAnimtionType::LoopVertical: {
      // Same scheme along world X, with a flag of its own so that either loop can be set up
      // without the other.
      if (!boundsX_) {
        boundsX_ = true;
        maxX = t.position().x + kSwing;
        minX = t.position().x - kSwing;
      }
      engine::Transform* self = &t;
      const float low = minX;
      tw::MoveX(t, maxX, kSwingSeconds).SetEase(Ease::InOutSine).OnComplete([self, low] {
        tw::MoveX(*self, low, kSwingSeconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
      });
      return;
    }
    case DWAnimtionType::MoveVerticalToCenter:
      tw::LocalMoveX(t, 0, kCenterSeconds).OnComplete(complete);
      return;
  }
  complete();  // a value outside the list
}

}  // namespace game
