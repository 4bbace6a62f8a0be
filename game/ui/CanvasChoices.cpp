// The canvas manager's choices: an item, a power, a tool, remove mode, the hide and mirror
// toggles, and closing whichever of them is open.
#include <optional>

#include "engine/transform.h"
#include "spawn/SpawnSystem.h"
#include "ui/CanvasManager.h"
#include "ui/CanvasSupport.h"

namespace game {

using namespace canvas_detail;

namespace {

// Heights the panels slide to: both share the shown height, and each has its own hidden one.
constexpr float kPanelShownY = 0;
constexpr float kPowerPanelHiddenY = -700;
constexpr float kToolPanelHiddenY = -800;

// Names must match exactly, case included; any other text gives nullopt, and the caller decides
// what that means.
std::optional<PowerType> PowerByName(const std::string& name) {
  if (name == "Wind") return PowerType::Wind;
  if (name == "Gravity") return PowerType::Gravity;
  if (name == "Lighting") return PowerType::Lighting;
  if (name == "Fire") return PowerType::Fire;
  if (name == "Ice") return PowerType::Ice;
  if (name == "Water") return PowerType::Water;
  return std::nullopt;
}

std::optional<ToolType> ToolByName(const std::string& name) {
  if (name == "Rope") return ToolType::Rope;
  if (name == "Wood") return ToolType::Wood;
  if (name == "Steel") return ToolType::Steel;
  if (name == "Spring") return ToolType::Spring;
  if (name == "Bandage") return ToolType::Bandage;
  return std::nullopt;
}

// Changes only the spawner's item. The member Item also switches the mode and clears the power and
// the tool.
void SetItem(PoolName item) {
  if (SpawnSystem* spawner = Spawner()) spawner->SetItem(item);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void CanvasManager::Item(PoolName item) {
  SetMode(Gameplay::Spawn);
  SelectPower(PowerType::None);
  SelectTool(ToolType::None);
  SetItem(item);
  // Clearing the choice takes the same path as making one, so the mode passes through Spawn and
  // has to be put back to Ingame last.
  if (item == PoolName::None) SetMode(Gameplay::Ingame);
}

void CanvasManager::ItemReverse() {
  itemReverse = !itemReverse;
  SetShown(reverseSelectObject, itemReverse);
  if (SpawnSystem* spawner = Spawner()) spawner->IsReverse = itemReverse;
}

// Each call below is a toggle, so it runs only when its flag is set; otherwise it would open what
// it should close. The toggles call HideSelect only when opening, so closing from here does not
// recurse.
void CanvasManager::HideSelect() {
  if (IsPower) PowerChangeSelection();
  if (IsTool) ToolChangeSelection();
  if (IsHide) Hide();
  if (IsRemove) RemoveChangeSelection();
  if (isTab) TabSelect("1");
}

// ---------- powers ----------

void CanvasManager::Power() { TogglePower(true); }
void CanvasManager::PowerChangeSelection() { TogglePower(false); }

void CanvasManager::TogglePower(bool withAd) {
  if (Paused()) return;
  if (withAd) AskAd();
  // Must come before the flag flips: with IsPower already true, HideSelect would call TogglePower
  // again and close the panel being opened.
  if (!IsPower) HideSelect();
  IsPower = !IsPower;
  if (IsPower) {
    ShowPowerPanel(true);
  } else {
    HidePowerPanel(false);
    SetMode(Gameplay::Ingame);
    SelectPower(PowerType::None);
    SetItem(PoolName::None);
  }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterUi.cpp)
void CanvasManager::Power(std::string power) {
  AskAd();
  SetItem(PoolName::None);
  SelectTool(ToolType::None);
  SetMode(Gameplay::Power);
  std::optional<PowerType> type = PowerByName(power);
  // The mode is already Power here; an unknown name leaves the selected power and the panel as
  // they were.
  if (!type) return;
  SelectPower(*type);
  // IsPower stays true although the panel is gone, so the next press of the power button takes the
  // closing branch: marker off, mode Ingame, power None.
  HidePowerPanel(true);  // the panel slides away; the power button keeps its marker
}

// Leaves IsPower, the panel and the marker alone; only the choice and the mode are reset.
void CanvasManager::DisablePower() {
  SetMode(Gameplay::Ingame);
  SelectPower(PowerType::None);
  SetItem(PoolName::None);
}

void CanvasManager::ShowPowerPanel(bool isBoder) {
  SlideY(lstPowerPanel.Get(), kPanelShownY);
  SetShown(powerSelectObject, isBoder);
}

void CanvasManager::HidePowerPanel(bool isBoder) {
  SlideY(lstPowerPanel.Get(), kPowerPanelHiddenY);
  SetShown(powerSelectObject, isBoder);
}

// ---------- tools ----------

void CanvasManager::Tool() { ToggleTool(true); }
void CanvasManager::ToolChangeSelection() { ToggleTool(false); }

void CanvasManager::ToggleTool(bool withAd) {
  if (Paused()) return;
  if (withAd) AskAd();
  // As with powers, the others close before the flag flips, or HideSelect would close this panel
  // too.
  if (!IsTool) HideSelect();
  IsTool = !IsTool;
  if (IsTool) {
    ShowToolPanel(true);
  } else {
    HideToolPanel(false);
    SetMode(Gameplay::Ingame);
    SelectTool(ToolType::None);
    SetItem(PoolName::None);
  }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterUi.cpp)
void CanvasManager::Tool(std::string tool) {
  AskAd();
  SetItem(PoolName::None);
  SelectPower(PowerType::None);
  SetMode(Gameplay::Tool);
  if (std::optional<ToolType> type = ToolByName(tool)) SelectTool(*type);
  // Exactly the child named like `tool` shows its marker, and the others lose theirs. Unlike the
  // power panel, this one stays open after a choice.
  if (engine::GameObject* content = toolContent.Get())
    for (engine::Transform* child : content->transform().children())
      if (engine::Transform* mark = child->Find("SelectTool"))
        mark->gameObject().SetActive(child->gameObject().name() == tool);
}

void CanvasManager::DisableTool() {
  SetMode(Gameplay::Ingame);
  SelectTool(ToolType::None);
  SetItem(PoolName::None);
}

void CanvasManager::ShowToolPanel(bool /*isBoder*/) { SlideY(lstToolPanel.Get(), kPanelShownY); }

// The flag is unused: tools mark the chosen entry inside the panel, so hiding clears every such
// marker.
void CanvasManager::HideToolPanel(bool /*isBoder*/) {
  SlideY(lstToolPanel.Get(), kToolPanelHiddenY);
  if (engine::GameObject* content = toolContent.Get())
    for (engine::Transform* child : content->transform().children())
      if (engine::Transform* mark = child->Find("SelectTool")) mark->gameObject().SetActive(false);
}

// ---------- remove and hide ----------

void CanvasManager::Remove() { ToggleRemove(true); }
void CanvasManager::RemoveChangeSelection() { ToggleRemove(false); }

void CanvasManager::ToggleRemove(bool withAd) {
  if (Paused()) return;
  if (withAd) AskAd();
  // Closing a power or tool sets the mode to Ingame, so this has to run before SetMode below. With
  // the power panel open, a press goes Power, Ingame, Remove.
  if (!IsRemove) HideSelect();
  IsRemove = !IsRemove;
  SetShown(removeSelectObject, IsRemove);
  SetMode(IsRemove ? Gameplay::Remove : Gameplay::Ingame);
}

// Has no pause check of its own. HideSelect runs before the flag flips, so it cannot call Hide
// back and undo the toggle.
void CanvasManager::Hide() {
  if (!IsHide) HideSelect();
  IsHide = !IsHide;
  SetShown(hideSelectObject, IsHide);
  SetInterfaceHidden(IsHide);
}

}  // namespace game
