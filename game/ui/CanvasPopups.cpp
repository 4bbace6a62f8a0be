// The canvas manager's popup members: which popup is wanted, and the rating timer.
#include "core/PrefsOverride.h"
#include "engine/random.h"
#include "engine/time.h"
#include "ui/CanvasManager.h"
#include "ui/PopupRate.h"

namespace game {

void CanvasManager::Start() { IsRate = PrefsOverride::GetBool("Rate", false); }

void CanvasManager::ShowPopup(game::Popup p) {
  if (p == popup) return;
  popup = p;
  // A copy: a popup's Show may make the list change under the walk.
  const std::vector<engine::Ref<PopupCanvas>> popups = popupCanvas;
  for (const auto& ref : popups)
    if (PopupCanvas* shown = ref.Get()) shown->Show(p);
}

void CanvasManager::HidePopup(game::Popup p) {
  if (p == popup) popup = Popup::None;
}

void CanvasManager::ShowLanguage() { ShowPopup(Popup::Language); }
void CanvasManager::ShowBorn() { ShowPopup(Popup::Born); }
void CanvasManager::ShowRate() { ShowPopup(Popup::RateUs); }
void CanvasManager::Setting() { ShowPopup(Popup::Setting); }

void CanvasManager::UpdateRateTimer() {
  if (IsRate) return;
  TimerRate += engine::Time::deltaTime();
  if (TimerRate <= TimeAfterShowRate) return;
  TimeAfterShowRate = engine::Random::Range(kRateMinSeconds, kRateMaxSeconds);
  ShowPopup(Popup::RateUs);
}

}  // namespace game
