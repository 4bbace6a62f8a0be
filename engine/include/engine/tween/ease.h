#pragma once
// Easing curves: a map of normalised time 0..1 to progress, 0 at the start and 1 at the end.
// Back and Elastic overshoot outside 0..1 between the ends; the others stay inside.
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The easing a tween gets unless it asks for another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at time `t` (clamped to 0..1). Exactly 0 at t = 0 and 1 at t = 1 for every curve.
float Evaluate(Ease ease, float t);

// Makes the easing names ("OutQuad", "InOutSine", ...) known to the data loader. Idempotent.
void RegisterEaseNames();

}  // namespace engine
