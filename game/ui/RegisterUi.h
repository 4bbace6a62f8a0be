#pragma once
namespace game {
// Registers the play scene's interface behaviours (CanvasManager, ItemUI) and the canvas
// operations that buttons bind in data ("CanvasManager.TabSelect", "ItemUI.OnClick", ...; the
// forms of Power and Tool that take a name are "CanvasManager.PowerByName" and
// "CanvasManager.ToolByName").
// Idempotent.
void RegisterUi();
}  // namespace game
