#pragma once
// The play scene's interface controller. Every button of the home screen and of the game
// interface calls one of its operations (bound in the canvas template). It switches between
// the home canvas ("Main") and the game canvas ("Game"), fills the catalogue panel from the
// catalogue asset, and keeps the player's choice (an item to place, a power, a tool, remove
// mode) consistent across the spawner, the power system and the tool system by setting the
// game manager's play mode. Most choices also ask the ad manager for a spaced interstitial.
//
// The power panel, the tool panel, remove mode, the hide toggle and an open tab exclude one
// another: opening one closes the others (HideSelect). While the game is paused the tab,
// panel, remove, clear and home buttons do nothing; choosing a power or tool by name, the
// item buttons, the mirror and hide toggles, pause, play, maps and reset still work.
//
// The interface says which mode is on: while an item waits to be placed, a chip shows its icon
// with a button that cancels the choice; when the figure cap refuses a tap, the counter
// flashes. Hide fades out everything of the game canvas but the hide button itself (for clean
// pictures) and brings it back as it was. Folded, the side menu shows only the first button of
// each row and the fold button, so no marker of a button stacked underneath shows through.
// The back button (Escape on a desktop) closes what is open, else asks for the pause.
// The popups: at most one is shown. ShowPopup passes the wanted popup to every popup, and each
// shows or hides itself (PopupCanvas.h). A rating timer in game time opens the rating popup
// until the player has rated.
//
// Slides and fades run over 0.3 s in real time (they are interface tweens), so panels move
// while the game is paused; each first stops the running tweens of its target.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/PoolName.h"
#include "core/Popup.h"
#include "core/SceneSingleton.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/ItemDescriptionData.h"
#include "ui/PopupCanvas.h"

namespace game {

class CanvasManager : public SceneSingleton<CanvasManager> {
 public:
  // --- canvases ---
  // The top-level canvases, each named by its canvas name and "UICanvas", with a canvas group.
  std::vector<engine::Ref<engine::GameObject>> canvas;
  // The figure counter ("{0} / {1}").
  engine::Ref<engine::Text> tmp_NumberOfCharacter;
  // One button per map, named "Map_" + the map's name, each with a child "Select".
  std::vector<engine::Ref<engine::GameObject>> mapUIObjects;

  // --- side menu ---
  // Two rows of five; the first child of the fifth is the arrow that turns when it folds.
  std::vector<engine::Ref<engine::RectTransform>> buttonMenuRects;
  bool IsMenuShow = true;

  // --- catalogue ---
  ItemDescriptionDataPtr data;
  engine::Ref<engine::Text> tabText;
  // The speed button's indicator ("1x", "0.5x", "0.25x").
  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::RectTransform> tabPanel;
  engine::Ref<engine::GameObject> flipButton;    // hidden whenever a tab opens
  engine::Ref<engine::GameObject> itemTemplate;  // the catalogue button (carries ItemUI)
  engine::Ref<engine::GameObject> itemParent;    // holds the catalogue buttons
  bool isTab = false;

  // --- mirror ---
  bool itemReverse = false;
  engine::Ref<engine::GameObject> reverseSelectObject;

  // --- powers ---
  bool IsPower = false;
  engine::Ref<engine::GameObject> powerSelectObject;
  engine::Ref<engine::RectTransform> lstPowerPanel;

  // --- tools ---
  bool IsTool = false;
  engine::Ref<engine::RectTransform> lstToolPanel;
  // Its children are named by their tools ("Rope", ...), each with a child "SelectTool".
  engine::Ref<engine::GameObject> toolContent;

  // --- remove and hide ---
  bool IsRemove = false;
  engine::Ref<engine::GameObject> removeSelectObject;
  bool IsHide = false;
  engine::Ref<engine::GameObject> hideSelectObject;

  // --- modes on screen ---
  engine::Ref<engine::GameObject> spawnChip;  // shown while an item waits to be placed
  engine::Ref<engine::Image> spawnChipIcon;
  engine::Ref<engine::Button> pauseButton;  // what the back button presses when nothing is open
  // The close buttons of popups, innermost first: the back button presses the first one shown.
  std::vector<engine::Ref<engine::Button>> backButtons;
  // --- popups ---
  std::vector<engine::Ref<PopupCanvas>> popupCanvas;
  game::Popup popup = game::Popup::None;  // the popup wanted now
  bool IsRate = false;                    // rated: the rating timer has stopped
  float TimeAfterShowRate = 490;          // seconds of game time until the rating popup
  float TimerRate = 0;

  static void Reflect(engine::Fields<CanvasManager>& f);
  const char* TypeName() const override { return "CanvasManager"; }

  // --- button operations ---
  void StartGame();
  void Home();
  void TabSelect(std::string tabId);
  void ItemReverse();
  void Power();
  void Power(std::string power);
  void DisablePower();
  void Tool();
  void Tool(std::string tool);
  void DisableTool();
  void Remove();
  void Clear();
  void Hide();
  void Pause();
  void Play();
  void MapSelect(std::string mapName);
  void Reset();
  // Steps the game's speed (1, 0.5, 0.25) and shows it on the speed button.
  void ChangeSpeed();
  void ShowSpeed();
  // The spawn chip's cancel button: clears the item choice as a catalogue button would.
  void CancelItem();
  // The phone's back button: hides the popup of the popups' canvas that is shown, else presses
  // the close button of another popup that is shown (paused too, on the home screen too); else
  // closes the hide toggle, an open panel or the open tab (in that order, one a press);
  // with nothing open it presses the pause button. Paused, or on the home screen, it does
  // nothing more.
  void Back();
  void ShowPopup(game::Popup p);
  void HidePopup(game::Popup p);
  void ShowLanguage();
  void ShowBorn();
  void ShowRate();
  void Setting();

  // Power(), Tool() and Remove() without the ad request.
  void PowerChangeSelection();
  void ToolChangeSelection();
  void RemoveChangeSelection();

  // --- internal operations (public for the tests) ---
  void SelectCanvas(const std::string& canvasName);
  void ShowMenu();
  void HideMenu();
  void ShowTab();
  void HideTab();
  void SpawnItemUI(WeaponType type);
  void ShowPowerPanel(bool isBoder);
  void HidePowerPanel(bool isBoder);
  void ShowToolPanel(bool isBoder);
  void HideToolPanel(bool isBoder);
  void HideSelect();
  // The handler of OnItemSelected: choosing an item (None clears the choice).
  void Item(PoolName item);
  // The handler of OnTouchPBegan: a touch on the play field closes the open tab.
  void OnTouchBegan(engine::Vec2 touchPosition);

  const std::string& openTabId() const { return previeusTabId; }
  const std::string& tabSlide() const { return tabState; }
  // Real seconds the counter still flashes after the figure cap refused a tap.
  float counterFlash() const { return flashLeft_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void TogglePower(bool withAd);
  void ToggleTool(bool withAd);
  void ToggleRemove(bool withAd);
  void ShowSpawnChip();
  void FlashCounter();
  void SetInterfaceHidden(bool hidden);
  void UpdateRateTimer();
  void OnChangeLanguage();

  int numberOfCharacter = 0;
  std::string previeusTabId;
  std::string tabState;
  PoolName chipItem_ = PoolName::None;
  int capRefusals_ = 0;
  float flashLeft_ = 0;
  engine::Color counterColor_{};
  std::vector<engine::Ref<engine::CanvasGroup>> hiddenGroups_;
};

}  // namespace game
