#pragma once
// What the canvas manager's operations share: the services they reach (each may be missing
// from a scene, and the call is then skipped) and the slides. Internal to the interface.
#include "core/Enums.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

class SpawnSystem;

namespace canvas_detail {

// Panels and canvases move over this long, with the tweening library's default easing.
inline constexpr float kSlideSeconds = 0.3f;

// The game manager's pause flag.
bool Paused();
void SetMode(Gameplay mode);
// A spaced interstitial with nothing to run after it.
void AskAd();
SpawnSystem* Spawner();
// Through the interfaces of SelectionTargets.h; skipped when no system is in the scene.
void SelectPower(PowerType type);
void SelectTool(ToolType tool);

// Stops the rect's running tweens and slides its anchored position along one axis (an empty
// handle when there is no rect).
engine::TweenHandle SlideX(engine::RectTransform* rect, float x);
engine::TweenHandle SlideY(engine::RectTransform* rect, float y);

}  // namespace canvas_detail
}  // namespace game
