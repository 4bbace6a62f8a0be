#pragma once
// The loading screen: a backdrop, the title and a progress bar over the whole screen. It comes
// up at boot, fills to 0.8 over 10 s, waits for the ads, the app-services bootstrap and the play
// scene, and closes either when the opening ad is about to show (CompleteProgress) or once every
// condition holds and the loading time is over.
#include <functional>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class LoadingCanvas : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static void Reflect(engine::Fields<LoadingCanvas>& f);

  // The boot sequence; replaces any fill that runs.
  void InitializedProgress();
  // Ends whatever fill runs: the bar goes to full in 0.3 s and the screen fades out.
  void CompleteProgress();
  // Brings the screen back (fade in, a 1 s fill) and hides it again when the fill is done.
  void Show();
  // Fades out over 0.5 s, then deactivates the screen's object.
  void Hide();
  void StartFilling(Callback callback);

  engine::Routine InitializedScreen();
  engine::Routine FillImage(Callback callback, float startValue, float endValue, float fillSpeed, float fillTime);

  // The bar's fill (0 to 1) and the screen's alpha.
  float fillAmount() const;
  float alpha() const;
  bool fillRunning() const { return fillRoutine.running(); }

 protected:
  void Awake() override;

 private:
  void SetFill(float value);
  void SetAlpha(float value);
  // Stops the screen's fades and fades to `target`; deactivates the screen at the end when asked.
  void FadeTo(float target, float duration, bool deactivateWhenDone);
  // The same fade as a routine, for a context without a tween system.
  engine::Routine FadeRoutine(float target, float duration, bool deactivateWhenDone);

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> progress;
  engine::RoutineHandle fillRoutine;
  engine::TweenHandle fade_;           // only without a canvas group
  engine::RoutineHandle fadeRoutine_;  // only without a tween system
  // Kept when the scene gives no bar or no group, so the sequence still reads the same.
  float fill_ = 0;
  float alpha_ = 1;
};

}  // namespace game
