#include "ui/AutoRate.h"

#include "core/PrefsOverride.h"
#include "engine/random.h"
#include "engine/time.h"
#include "ui/CanvasManager.h"
#include "ui/PopupRate.h"

namespace game {

void AutoRate::Start() {
  CanvasManager = gameObject().GetComponent<game::CanvasManager>();
  IsRate = PrefsOverride::GetBool("Rate", false);
}

void AutoRate::Update() {
  if (IsRate) return;
  Timer += engine::Time::deltaTime();
  if (Timer <= TimeAfterShow) return;
  Timer = 0;
  TimeAfterShow = engine::Random::Range(kRateMinSeconds, kRateMaxSeconds);
  if (game::CanvasManager* cm = CanvasManager.Get()) cm->ShowPopup(Popup::RateUs);
}

}  // namespace game
