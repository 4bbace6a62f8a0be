/*
 * Shows or hides a popup and plays its entrance. Show and Hide are virtual and call ShowBase and
 * HideBase, which hold the shared steps, so a popup can add its own around them. IsActive guards
 * both ways, making repeated calls harmless.
 */
#include "ui/PopupCanvas.h"

#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/tween/tweens.h"
#include "ui/CanvasManager.h"

namespace game {
namespace {
constexpr float kMoveFromY = -1200;
constexpr float kMoveSeconds = 0.3f;
constexpr float kPunch = 0.1f;
constexpr float kPunchSeconds = 0.25f;
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 0.2f;
}  // namespace

void PopupCanvas::Reflect(engine::Fields<PopupCanvas>& f) { ReflectBase(f); }

void PopupCanvas::Show(game::Popup p) { ShowBase(p); }

bool PopupCanvas::ShowBase(game::Popup p) {
  if (p != popup) {
    // Calls the virtual Hide, so a popup's own closing steps run even when it is already hidden.
    Hide();
    return false;
  }
  if (IsActive) return false;
  IsActive = true;
  gameObject().SetActive(true);
  engine::RectTransform* target = panel.Get();
  // Without a panel the popup still counts as shown, just without an entrance.
  if (!target) return true;
  switch (popupAnimation) {
    case PopupAnimation::MoveToUp:
      // The panel starts at -1200 and slides to 0 in 0.3 seconds, keeping its authored x.
      target->SetAnchoredPosition({target->anchoredPosition().x, kMoveFromY});
      engine::tween::Kill(*target);
      engine::tween::AnchorPosY(*target, 0.0f, kMoveSeconds);
      break;
    case PopupAnimation::Punch:
      engine::tween::Kill(*target);
      engine::tween::PunchScale(target->transform(), {kPunch, kPunch, kPunch}, kPunchSeconds, kPunchVibrato,
                                kPunchElasticity);
      break;
    case PopupAnimation::None:
      break;
  }
  return true;
}

void PopupCanvas::Hide() { HideBase(); }

void PopupCanvas::HideBase() {
  if (!IsActive) return;
  // Cleared before the manager is told, so a Hide arriving during that call returns at the check
  // above.
  IsActive = false;
  if (CanvasManager* cm = CanvasManager::Instance()) cm->HidePopup(popup);
  gameObject().SetActive(false);
}

}  // namespace game
