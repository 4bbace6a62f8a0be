/*
 * Handles the three ways out of the rating question. Hide restarts the manager's timer, while both
 * rating paths go to HideBase directly and set IsRate instead.
 */
#include "ui/PopupRate.h"

#include "core/PrefsOverride.h"
#include "engine/application.h"
#include "engine/serialize.h"
#include "ui/CanvasManager.h"

namespace game {

void PopupRate::Reflect(engine::Fields<PopupRate>& f) { ReflectBase(f); }

std::string StoreAddress() { return "market://details?id=" + engine::Application::identifier(); }

void PopupRate::Hide() {
  // Runs ahead of the IsActive check in HideBase, so it takes effect on a hidden popup too.
  if (CanvasManager* cm = CanvasManager::Instance()) cm->TimerRate = 0;
  HideBase();
}

void PopupRate::Rate1Star() {
  PrefsOverride::SetBool("Rate", true);
  if (CanvasManager* cm = CanvasManager::Instance()) cm->IsRate = true;
  HideBase();
}

void PopupRate::Rate() {
  // Stored before the store page opens, as the application may lose the foreground then.
  PrefsOverride::SetBool("Rate", true);
  engine::Application::OpenURL(StoreAddress());
  if (CanvasManager* cm = CanvasManager::Instance()) cm->IsRate = true;
  HideBase();
}

}  // namespace game
