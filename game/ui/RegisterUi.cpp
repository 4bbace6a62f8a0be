#include "ui/RegisterUi.h"

#include <string>

#include "ads/RegisterAds.h"
#include "core/RegisterCore.h"
#include "engine/serialize.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_event.h"
#include "spawn/RegisterSpawn.h"
#include "ui/CanvasManager.h"
#include "ui/ItemUI.h"
#include "ui/SpriteNumberSystem.h"

namespace game {

void RegisterUi() {
  engine::RegisterUiComponents();
  RegisterCore();
  RegisterSpawn();
  RegisterAds();
  engine::RegisterComponent<CanvasManager>("CanvasManager");
  engine::RegisterComponent<ItemUI>("ItemUI");
  engine::RegisterComponent<SpriteNumberSystem>("SpriteNumberSystem");

  using CM = CanvasManager;
  using Named = void (CM::*)(std::string);
  using Plain = void (CM::*)();
  engine::RegisterUiMethod<CM>("CanvasManager.StartGame", &CM::StartGame);
  engine::RegisterUiMethod<CM>("CanvasManager.Home", &CM::Home);
  engine::RegisterUiMethod<CM, std::string>("CanvasManager.TabSelect", &CM::TabSelect);
  engine::RegisterUiMethod<CM>("CanvasManager.ItemReverse", &CM::ItemReverse);
  engine::RegisterUiMethod<CM>("CanvasManager.Power", static_cast<Plain>(&CM::Power));
  engine::RegisterUiMethod<CM, std::string>("CanvasManager.PowerByName", static_cast<Named>(&CM::Power));
  engine::RegisterUiMethod<CM>("CanvasManager.DisablePower", &CM::DisablePower);
  engine::RegisterUiMethod<CM>("CanvasManager.Tool", static_cast<Plain>(&CM::Tool));
  engine::RegisterUiMethod<CM, std::string>("CanvasManager.ToolByName", static_cast<Named>(&CM::Tool));
  engine::RegisterUiMethod<CM>("CanvasManager.DisableTool", &CM::DisableTool);
  engine::RegisterUiMethod<CM>("CanvasManager.Remove", &CM::Remove);
  engine::RegisterUiMethod<CM>("CanvasManager.Clear", &CM::Clear);
  engine::RegisterUiMethod<CM>("CanvasManager.Hide", &CM::Hide);
  engine::RegisterUiMethod<CM>("CanvasManager.Pause", &CM::Pause);
  engine::RegisterUiMethod<CM>("CanvasManager.Play", &CM::Play);
  engine::RegisterUiMethod<CM, std::string>("CanvasManager.MapSelect", &CM::MapSelect);
  engine::RegisterUiMethod<CM>("CanvasManager.Reset", &CM::Reset);
  engine::RegisterUiMethod<CM>("CanvasManager.CancelItem", &CM::CancelItem);
  engine::RegisterUiMethod<ItemUI>("ItemUI.OnClick", &ItemUI::OnClick);
}

}  // namespace game
