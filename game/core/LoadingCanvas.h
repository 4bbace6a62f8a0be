#pragma once
// The loading screen: a backdrop, the title and a progress bar over the whole screen. It comes
// up at boot, fills to 0.8 over 10 s, waits for the ads, the app-services bootstrap and the play
// scene, and closes either when the opening ad is about to show (CompleteProgress) or once every
// condition holds and the loading time is over.
#include <functional>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/serialize.h"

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

  float fillAmount() const;
  float alpha() const;
  bool fillRunning() const { return fillRoutine.running(); }

 protected:
  void Awake() override;

 private:
  void SetFill(float value);
  void FadeTo(float target, float duration, bool deactivateWhenDone);
  engine::Routine Fade(float target, float duration, bool deactivateWhenDone);

  engine::RoutineHandle fillRoutine;
  engine::RoutineHandle fadeRoutine_;
  float fill_ = 0;
  float alpha_ = 1;
};

}  // namespace game
