/*
 * Free functions that look a service up afresh on every call and keep nothing in between, so each
 * call works with whatever instance exists at that moment. Spawner hands its pointer on unchecked,
 * which leaves the null test to the caller.
 */
#include "ui/CanvasSupport.h"

#include "ads/AdManager.h"
#include "core/GameManager.h"
#include "engine/context.h"
#include "engine/tween/tweens.h"
#include "spawn/SpawnSystem.h"
#include "ui/SelectionTargets.h"

namespace game::canvas_detail {

bool Paused() {
  // With no manager the game counts as not paused.
  GameManager* gm = GameManager::Instance();
  return gm && gm->GameState == GameState::Pause;
}

void SetMode(Gameplay mode) {
  if (GameManager* gm = GameManager::Instance()) gm->State = mode;
}

void AskAd() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAdWithSpaceTime();
}

SpawnSystem* Spawner() { return SpawnSystem::Instance(); }

void SelectPower(PowerType type) {
  if (auto* powers = engine::Context::Current().FindObjectOfType<PowerSelection>()) powers->SelectPower(type);
}

void SelectTool(ToolType tool) {
  if (auto* tools = engine::Context::Current().FindObjectOfType<ToolSelection>()) tools->SelectTool(tool);
}

engine::TweenHandle SlideX(engine::RectTransform* rect, float x) {
  if (!rect) return {};
  // Ends the tweens of both axes, so a SlideY straight after a SlideX on the same rect leaves X
  // wherever it had got to. Without this an earlier slide would go on writing the position against
  // the new one.
  engine::tween::Kill(*rect);
  return engine::tween::AnchorPosX(*rect, x, kSlideSeconds);
}

engine::TweenHandle SlideY(engine::RectTransform* rect, float y) {
  if (!rect) return {};
  engine::tween::Kill(*rect);
  return engine::tween::AnchorPosY(*rect, y, kSlideSeconds);
}

}  // namespace game::canvas_detail
