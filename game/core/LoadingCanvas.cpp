/*
 * Moves the loading bar and fades the loading canvas in and out. On boot, InitializedProgress
 * fills most of the bar, waits for the Manager's flags, then completes the bar and hides the
 * canvas; CompleteProgress cuts that short. Show is the shorter path for later loads, with a timed
 * fill from zero. Every fill shares fillRoutine, so starting one stops the one before, and the
 * Manager's IsLoading flag is kept in step.
 */
#include "core/LoadingCanvas.h"

#include <algorithm>

#include "core/CoreLinks.h"
#include "core/Manager.h"
#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace game {
namespace {
// The last fifth of the bar is held back until the waits in InitializedScreen are over.
constexpr float kBootFillEnd = 0.8f;
constexpr float kBootFillTime = 10;
constexpr float kCompleteTime = 0.3f;
constexpr float kFadeTime = 0.5f;
constexpr float kShowFillTime = 1;
}  // namespace

void LoadingCanvas::Reflect(engine::Fields<LoadingCanvas>& f) {
  f("canvasGroup", &LoadingCanvas::canvasGroup);
  f("progress", &LoadingCanvas::progress);
}

void LoadingCanvas::Awake() {
  // The bar is a filled image whatever the data says: it shows progress by its fill amount.
  if (engine::Image* bar = progress.Get()) bar->type = engine::ImageType::Filled;
}

// Without an image the stored value stands in, so the fills keep their timing and starting points.
float LoadingCanvas::fillAmount() const {
  engine::Image* bar = progress.Get();
  return bar ? bar->fillAmount : fill_;
}

float LoadingCanvas::alpha() const {
  engine::CanvasGroup* group = canvasGroup.Get();
  return group ? group->alpha : alpha_;
}

void LoadingCanvas::SetFill(float value) {
  fill_ = value;
  if (engine::Image* bar = progress.Get()) bar->fillAmount = value;
}

void LoadingCanvas::SetAlpha(float value) {
  alpha_ = value;
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = value;
}

void LoadingCanvas::InitializedProgress() {
  if (Manager* m = Manager::Instance()) m->IsLoading = true;
  StopRoutine(fillRoutine);
  fillRoutine = StartRoutine(InitializedScreen());
}

engine::Routine LoadingCanvas::InitializedScreen() {
  // The fills are written out here rather than awaited as nested routines: stopping this
  // routine (CompleteProgress) must stop its fill with it.
  float elapsed = 0;
  // After 2.5 of the 10 seconds the bar stands at 0.8 * 0.25 = 0.2. The loop writes before it adds
  // time, so the end value has to be set after it.
  while (elapsed < kBootFillTime) {
    SetFill(kBootFillEnd * std::clamp(elapsed / kBootFillTime, 0.0f, 1.0f));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  SetFill(kBootFillEnd);
  co_await engine::NextFrame{};

  auto manager = [] { return Manager::Instance(); };
  const CoreLinks& links = CoreLinks::Get();
  // The conditions look the Manager up on each check. If ads are present but there is no Manager,
  // the wait simply goes on.
  co_await engine::WaitUntil{[&] { return !links.AdsPresent || (manager() && manager()->IsAds); }};
  co_await engine::WaitUntil{[&] { return !links.ServicesPresent || (manager() && manager()->IsServices); }};
  co_await engine::WaitUntil{[&] { return manager() && manager()->IsIngame; }};
  co_await engine::WaitUntil{[&] { return manager() && manager()->LoadingTime >= kLoadingOver; }};

  // Starts from the fill actually shown: from 0.8, half of the 0.3 seconds gives 0.9.
  const float from = fillAmount();
  elapsed = 0;
  while (elapsed < kCompleteTime) {
    SetFill(from + std::clamp(elapsed / kCompleteTime, 0.0f, 1.0f) * (1 - from));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  SetFill(1);
  co_await engine::NextFrame{};
  if (auto& cancel = CoreLinks::Get().CancelPromiseInterstitialAd) cancel();
  if (Manager* m = manager()) m->IsLoading = false;
  Hide();
}

// fillSpeed scales the clock, so a speed of 2 halves fillTime. The callback comes one frame after
// the end value is set, and a fillTime of zero goes straight to that value.
engine::Routine LoadingCanvas::FillImage(Callback callback, float startValue, float endValue, float fillSpeed,
                                         float fillTime) {
  float elapsed = 0;
  while (elapsed < fillTime) {
    SetFill(startValue + std::clamp(elapsed / fillTime, 0.0f, 1.0f) * (endValue - startValue));
    elapsed += engine::Time::deltaTime() * fillSpeed;
    co_await engine::NextFrame{};
  }
  SetFill(endValue);
  co_await engine::NextFrame{};
  if (callback) callback();
}

void LoadingCanvas::CompleteProgress() {
  // Also drops any waits InitializedScreen still had, along with its call to cancel the ad.
  StopRoutine(fillRoutine);
  auto done = [this] {
    if (Manager* m = Manager::Instance()) m->IsLoading = false;
    Hide();
  };
  if (!gameObject().activeInHierarchy()) {
    // Already closed: nothing to animate.
    SetFill(1);
    if (Manager* m = Manager::Instance()) m->IsLoading = false;
    return;
  }
  fillRoutine = StartRoutine(FillImage(done, fillAmount(), 1, 1, kCompleteTime));
}

void LoadingCanvas::Show() {
  if (Manager* m = Manager::Instance()) m->IsLoading = true;
  SetFill(0);
  // Activation comes before the fade and the fill, because FadeTo starts its fallback routine only
  // on an active object.
  gameObject().SetActive(true);
  FadeTo(1, kFadeTime, false);
  StartFilling([] {
    if (Manager* m = Manager::Instance()) {
      m->HideLoading();
      m->IsLoading = false;
    }
  });
}

void LoadingCanvas::Hide() { FadeTo(0, kFadeTime, true); }

void LoadingCanvas::StartFilling(Callback callback) {
  StopRoutine(fillRoutine);
  fillRoutine = StartRoutine(FillImage(std::move(callback), 0, 1, 1, kShowFillTime));
}

// Both kinds of earlier fade are stopped first. Otherwise a fade-out still running when Show is
// called could finish later and deactivate the canvas.
void LoadingCanvas::FadeTo(float target, float duration, bool deactivateWhenDone) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group)
    engine::tween::Kill(*group);
  else
    fade_.Kill();
  StopRoutine(fadeRoutine_);
  // With no tween system a routine does the fade; on an inactive canvas nothing is started and the
  // alpha stays as it was.
  if (!engine::TweenSystem::Current()) {
    if (gameObject().activeInHierarchy())
      fadeRoutine_ = StartRoutine(FadeRoutine(target, duration, deactivateWhenDone));
    return;
  }
  engine::TweenHandle h = group ? engine::tween::Fade(*group, target, duration)
                                : engine::tween::Float(alpha(), target, duration, [this](float v) { alpha_ = v; });
  h.SetLink(*this).OnComplete([this, deactivateWhenDone] {
    if (deactivateWhenDone) gameObject().SetActive(false);
  });
  if (!group) fade_ = h;
}

engine::Routine LoadingCanvas::FadeRoutine(float target, float duration, bool deactivateWhenDone) {
  const float from = alpha();
  float elapsed = 0;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
    SetAlpha(from + (target - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
  }
  // Covers a zero duration, where the loop never runs.
  SetAlpha(target);
  if (deactivateWhenDone) gameObject().SetActive(false);
}

}  // namespace game
