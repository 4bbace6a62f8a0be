#include "ui/AutoRate.h"

#include "core/PrefsOverride.h"
#include "engine/random.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "ui/CanvasManager.h"
#include "ui/PopupRate.h"

namespace game {

void AutoRate::Reflect(engine::Fields<AutoRate>& f) {
  f("TimeAfterShow", &AutoRate::TimeAfterShow);
  f("Timer", &AutoRate::Timer);
}

void AutoRate::Start() {
  CanvasManager = gameObject().GetComponent<game::CanvasManager>();
  IsRate = PrefsOverride::GetBool("Rate", false);
}

void AutoRate::Update() {
  game::CanvasManager* cm = CanvasManager.Get();
  if (cm && cm->IsRate) IsRate = true;  // rated since the start: a rating button was pressed
  if (IsRate) return;
  if (cm && cm->popup == Popup::RateUs) {
    // Up already: the next one is due a fresh 490 to 600 s after this one closes. Its own
    // showing drew that time already (and left the count at 0).
    if (Timer > 0) TimeAfterShow = engine::Random::Range(kRateMinSeconds, kRateMaxSeconds);
    Timer = 0;
    return;
  }
  Timer += engine::Time::deltaTime();
  if (Timer <= TimeAfterShow) return;
  Timer = 0;
  TimeAfterShow = engine::Random::Range(kRateMinSeconds, kRateMaxSeconds);
  if (cm) cm->ShowPopup(Popup::RateUs);
}

}  // namespace game
