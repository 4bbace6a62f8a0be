/*
 * Runs the canvases, the side menu, the catalogue tab, and the pause, speed and map buttons.
 * SelectCanvas cross-fades the top-level canvases, while TabSelect is the one entry for the tab
 * buttons and the menu's fold button. The tab's state lies in three fields: `isTab` (open as a
 * choice), `previeusTabId` (which one, for the second tap and the title) and `tabState` (which way
 * the panel last slid). Opening a tab first closes other choices through HideSelect, which in turn
 * closes a tab by calling TabSelect("1"). Update polls the back button, the figure count and the
 * rating timer each frame.
 */
#include "ui/CanvasManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "ads/AdManager.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/Manager.h"
#include "core/SlowMotion.h"
#include "core/UndoLinks.h"
#include "engine/input/input.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "spawn/PoolByID.h"
#include "spawn/SpawnSystem.h"
#include "ui/CanvasSupport.h"
#include "ui/ItemUI.h"
#include "ui/LanguageLocalizationData.h"

namespace game {

using namespace canvas_detail;

namespace {

constexpr float kTabShownX = 600;
constexpr float kTabHiddenX = 0;
// Button x is 75 + column * 125, so the five columns stand at 75, 200, 325, 450 and 575.
constexpr float kMenuFirstX = 75;
constexpr float kMenuStep = 125;
constexpr int kMenuRow = 5;
constexpr int kMenuArrowIndex = 4;

// The tab ids as the tab buttons pass them, and the catalogue type each one lists.
std::optional<WeaponType> TabType(const std::string& tabId) {
  // The character tab lists the catalogue entries whose type is None. The strings here must match
  // what the buttons pass, letter for letter.
  if (tabId == "Character") return WeaponType::None;
  if (tabId == "Explosives") return WeaponType::Explosives;
  if (tabId == "Firearrms") return WeaponType::Gun;
  if (tabId == "Stabbing") return WeaponType::Melee;
  return std::nullopt;
}

// Folded, the buttons stacked under the first of each row (and under the fold button) are put
// away once they reach it: their markers would otherwise show round the button on top.
bool StackedWhenFolded(std::size_t i) {
  const auto k = static_cast<int>(i);
  // With ten buttons, 0, 4 and 5 stay visible when folded, and 1 to 3 and 6 to 9 are put away.
  return k != 0 && k != kMenuArrowIndex && k != kMenuRow;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, and a plain char may be
           // negative, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The strings are the names the fields are registered under. `popup`, `IsRate` and `TimerRate` are
// not registered, nor is the private state.
void CanvasManager::Reflect(engine::Fields<CanvasManager>& f) {
  f("canvas", &CanvasManager::canvas);
  f("tmp_NumberOfCharacter", &CanvasManager::tmp_NumberOfCharacter);
  f("mapUIObjects", &CanvasManager::mapUIObjects);
  f("buttonMenuRects", &CanvasManager::buttonMenuRects);
  f("IsMenuShow", &CanvasManager::IsMenuShow);
  f("data", &CanvasManager::data);
  f("tabText", &CanvasManager::tabText);
  f("speedText", &CanvasManager::speedText);
  f("tabPanel", &CanvasManager::tabPanel);
  f("flipButton", &CanvasManager::flipButton);
  f("itemTemplate", &CanvasManager::itemTemplate);
  f("itemParent", &CanvasManager::itemParent);
  f("isTab", &CanvasManager::isTab);
  f("itemReverse", &CanvasManager::itemReverse);
  f("reverseSelectObject", &CanvasManager::reverseSelectObject);
  f("IsPower", &CanvasManager::IsPower);
  f("powerSelectObject", &CanvasManager::powerSelectObject);
  f("lstPowerPanel", &CanvasManager::lstPowerPanel);
  f("IsTool", &CanvasManager::IsTool);
  f("lstToolPanel", &CanvasManager::lstToolPanel);
  f("toolContent", &CanvasManager::toolContent);
  f("IsRemove", &CanvasManager::IsRemove);
  f("removeSelectObject", &CanvasManager::removeSelectObject);
  f("IsHide", &CanvasManager::IsHide);
  f("hideSelectObject", &CanvasManager::hideSelectObject);
  f("spawnChip", &CanvasManager::spawnChip);
  f("spawnChipIcon", &CanvasManager::spawnChipIcon);
  f("pauseButton", &CanvasManager::pauseButton);
  f("backButtons", &CanvasManager::backButtons);
  f("popupCanvas", &CanvasManager::popupCanvas);
  f("TimeAfterShowRate", &CanvasManager::TimeAfterShowRate);
}

void CanvasManager::OnEnable() {
  GameEvent::OnItemSelected += GameEvent::ItemSelected::Of<&CanvasManager::Item>(this);
  GameEvent::OnTouchPBegan += GameEvent::TouchPBegan::Of<&CanvasManager::OnTouchBegan>(this);
  GameEvent::OnChangeLanguage += GameEvent::ChangeLanguage::Of<&CanvasManager::OnChangeLanguage>(this);
}

// Takes off the same three handlers OnEnable added; a handler added to one list belongs in the
// other too.
void CanvasManager::OnDisable() {
  GameEvent::OnItemSelected -= GameEvent::ItemSelected::Of<&CanvasManager::Item>(this);
  GameEvent::OnTouchPBegan -= GameEvent::TouchPBegan::Of<&CanvasManager::OnTouchBegan>(this);
  GameEvent::OnChangeLanguage -= GameEvent::ChangeLanguage::Of<&CanvasManager::OnChangeLanguage>(this);
}

void CanvasManager::Update() {
  if (engine::Input::GetBackButtonDown()) Back();
  ShowSpawnChip();
  FlashCounter();
  SpawnSystem* spawner = SpawnSystem::HasInstance() ? SpawnSystem::Instance() : nullptr;
  // The text is rebuilt only when the count differs from the last one shown. The cached count
  // starts at 0, so the label keeps its initial text until the first figure appears, and a change
  // of the maximum alone does not refresh it.
  if (spawner && spawner->NumberOfCharacter != numberOfCharacter) {
    numberOfCharacter = spawner->NumberOfCharacter;
    if (engine::Text* counter = tmp_NumberOfCharacter.Get())
      counter->SetText(std::to_string(numberOfCharacter) + " / " + std::to_string(spawner->MaxNumberOfCharacter));
  }
  UpdateRateTimer();
}

// ---------- canvases ----------

void CanvasManager::SelectCanvas(const std::string& canvasName) {
  // "Game" selects the object named "GameUICanvas"; every other active canvas in the list is faded
  // out.
  const std::string wanted = canvasName + "UICanvas";
  for (const auto& ref : canvas) {
    engine::GameObject* go = ref.Get();
    if (!go) continue;
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (go->name() == wanted) {
      go->SetActive(true);
      if (group) {
        // Stops a fade still running on this group, so that two tweens do not pull its alpha in
        // opposite directions when canvases are switched quickly.
        engine::tween::Kill(*group);
        engine::tween::Fade(*group, 1.0f, kSlideSeconds);
      }
    } else if (go->activeInHierarchy()) {
      // Without a group there is nothing to fade, so the canvas goes off at once.
      if (!group) {
        go->SetActive(false);
        continue;
      }
      engine::tween::Kill(*group);
      // The fade outlasts this call, so the callback holds a reference it can check rather than a
      // pointer that may dangle if the object is destroyed meanwhile.
      engine::Ref<engine::GameObject> leaving = go;
      engine::tween::Fade(*group, 0.0f, kSlideSeconds).OnComplete([leaving] {
        if (engine::GameObject* g = leaving.Get()) g->SetActive(false);
      });
    }
  }
}

void CanvasManager::StartGame() {
  SelectCanvas("Game");
  if (SpawnSystem* spawner = Spawner()) spawner->SpawnWithId({0, 0, 0}, PoolName::Character);
  if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
  ShowMenu();
  TabSelect("Explosives");
  // TabSelect normally ends up in Ingame through Item, but it returns early when paused; this sets
  // the mode in either case.
  SetMode(Gameplay::Ingame);
  if (Manager* manager = Manager::Instance()) manager->ResetSpaceTimeInterstitalAd();
}

void CanvasManager::Home() {
  if (Paused()) return;
  AskAd();
  // Closing a choice sets the mode to Ingame, so it has to happen before the mode becomes None
  // below.
  HideSelect();
  SelectCanvas("Main");
  if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
  SetMode(Gameplay::None);
  if (SpawnSystem* spawner = Spawner()) spawner->ClearAllObject();
}

void CanvasManager::Clear() {
  if (Paused()) return;
  AskAd();
  HideSelect();
  // The recorder runs while the objects still exist; after ClearAllObject there would be nothing
  // left to record.
  if (const auto& record = UndoLinks::Get().Clearing) record();
  if (SpawnSystem* spawner = Spawner()) spawner->ClearAllObject();
}

void CanvasManager::Pause() {
  engine::Time::SetTimeScale(0);
  if (GameManager* gm = GameManager::Instance()) gm->GameState = GameState::Pause;
}

void CanvasManager::Play() {
  // The clock is handed back to SlowMotion instead of being set to 1 here, because the player may
  // have chosen a slower speed.
  SlowMotion::Resume();
  if (GameManager* gm = GameManager::Instance()) gm->GameState = GameState::Default;
}

void CanvasManager::Reset() {
  // The reload starts unpaused (a fresh game manager), so the clock must run again too: a reset
  // pressed while paused would otherwise boot the game frozen.
  SlowMotion::Reset();
  // The speed has just been reset, so the label is brought into line with it.
  ShowSpeed();
  if (GameManager* gm = GameManager::Instance()) gm->ResetGame();
}

void CanvasManager::ChangeSpeed() {
  SlowMotion::Next();
  ShowSpeed();
}

void CanvasManager::ShowSpeed() {
  if (engine::Text* label = speedText.Get()) label->SetText(SlowMotion::Label(SlowMotion::Speed()));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterUi.cpp)
void CanvasManager::MapSelect(std::string mapName) {
  // Default holds when the name is empty or matches no entry of the enum's table.
  GameMap map = GameMap::Default;
  for (const auto& [name, value] : engine::EnumNames<GameMap>::Table())
    if (!mapName.empty() && SameIgnoringCase(name, mapName)) {
      map = static_cast<GameMap>(value);
      break;
    }
  if (GameManager* gm = GameManager::Instance()) gm->Map = map;
  // The table lookup ignores case, but this comparison does not: the marker shows only if
  // `mapName` is spelled as in the button's object name.
  const std::string wanted = "Map_" + mapName;
  for (const auto& ref : mapUIObjects) {
    engine::GameObject* button = ref.Get();
    if (!button) continue;
    if (engine::Transform* mark = button->transform().Find("Select"))
      mark->gameObject().SetActive(button->name() == wanted);
  }
}

// ---------- side menu ----------

void CanvasManager::ShowMenu() {
  IsMenuShow = true;
  for (std::size_t i = 0; i < buttonMenuRects.size(); ++i) {
    // The column within the row. Button 7 gives 7 - 5 = 2 and slides to 2 * 125 + 75 = 325, the
    // same x as button 2.
    const int k = static_cast<int>(i) >= kMenuRow ? static_cast<int>(i) - kMenuRow : static_cast<int>(i);
    engine::RectTransform* rect = buttonMenuRects[i].Get();
    // HideMenu switched these off at the end of its slide, so they must be active again to be seen
    // moving out.
    if (rect && StackedWhenFolded(i)) rect->gameObject().SetActive(true);
    SlideX(rect, static_cast<float>(k) * kMenuStep + kMenuFirstX);
  }
  // Guards against a list too short to hold the fold button.
  if (buttonMenuRects.size() > kMenuArrowIndex)
    if (engine::RectTransform* toggle = buttonMenuRects[kMenuArrowIndex].Get())
      if (engine::Transform* arrow = toggle->transform().GetChild(0)) arrow->SetLocalMirrored(false);
}

void CanvasManager::HideMenu() {
  IsMenuShow = false;
  for (std::size_t i = 0; i < buttonMenuRects.size(); ++i) {
    // Every button slides to the first column, x = 75, whichever row it is in.
    engine::TweenHandle slide = SlideX(buttonMenuRects[i].Get(), kMenuFirstX);
    if (!StackedWhenFolded(i)) continue;
    // Captured as a reference, since the button may be gone by the time the slide ends.
    engine::Ref<engine::RectTransform> stacked = buttonMenuRects[i];
    slide.OnComplete([stacked] {
      if (engine::RectTransform* rect = stacked.Get()) rect->gameObject().SetActive(false);
    });
  }
  if (buttonMenuRects.size() > kMenuArrowIndex)
    if (engine::RectTransform* toggle = buttonMenuRects[kMenuArrowIndex].Get())
      if (engine::Transform* arrow = toggle->transform().GetChild(0)) arrow->SetLocalMirrored(true);
}

// ---------- catalogue ----------

void CanvasManager::ShowTab() {
  // Repeated calls do not restart the slide. `tabState` starts empty, so the first call of either
  // method does slide.
  if (tabState == "show") return;
  tabState = "show";
  SlideX(tabPanel.Get(), kTabShownX);
}

void CanvasManager::HideTab() {
  if (tabState == "hide") return;
  tabState = "hide";
  SlideX(tabPanel.Get(), kTabHiddenX);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): buttons bind it by value (RegisterUi.cpp)
void CanvasManager::TabSelect(std::string tabId) {
  if (Paused()) return;
  // An empty id folds or unfolds the menu and puts the panel away; it neither empties the list nor
  // touches the chosen item.
  if (tabId.empty()) {  // the menu's fold button
    HideTab();
    if (IsMenuShow)
      HideMenu();
    else
      ShowMenu();
    isTab = false;
    return;
  }
  // A second tap on the open tab closes it, and "1" closes whichever is open. Both also drop the
  // chosen item through Item(None), which returns the mode to Ingame.
  if (tabId == previeusTabId || tabId == "1") {
    HideTab();
    previeusTabId.clear();
    isTab = false;
    Item(PoolName::None);
    return;
  }
  if (engine::GameObject* flip = flipButton.Get()) flip->SetActive(false);
  if (engine::GameObject* parent = itemParent.Get()) {
    PoolByID* pool = PoolByID::Instance();
    engine::Transform& list = parent->transform();
    // Goes from the last child to the first, so the indices still to come stay valid if pooling
    // takes a child out of the list.
    for (int i = list.childCount() - 1; i >= 0; --i)
      if (pool)
        if (engine::Transform* child = list.GetChild(i)) pool->PushToPool(&child->gameObject());
  }
  // Runs while `isTab` is still false; otherwise HideSelect would call TabSelect("1") and close
  // the tab being opened. Going from one open tab to another skips it.
  if (!isTab) HideSelect();
  isTab = true;
  if (std::optional<WeaponType> type = TabType(tabId))
    SpawnItemUI(*type);
  else
    isTab = false;
  // The old choice belonged to the list just replaced, so the item is cleared, and with it any
  // power or tool.
  Item(PoolName::None);
  AskAd();
  ShowTab();
  if (engine::Text* title = tabText.Get()) title->SetText(LanguageLocalizationData::Translated(tabId));
  // Stored last: the check for a second tap above needs the previous id, and OnChangeLanguage uses
  // this one to translate the title again.
  previeusTabId = tabId;
}

void CanvasManager::SpawnItemUI(WeaponType type) {
  engine::GameObject* templ = itemTemplate.Get();
  engine::GameObject* parent = itemParent.Get();
  PoolByID* pool = PoolByID::Instance();
  // With any of the four missing, the list simply stays empty.
  if (!data || !templ || !parent || !pool) return;
  for (const ItemDescription& entry : data->itemDescriptions) {
    if (entry.type != type) continue;
    // Pooled buttons may have shown another entry before, so each one is initialised again, in
    // catalogue order.
    if (ItemUI* button = pool->GetFromPool<ItemUI>(templ, &parent->transform())) button->Init(entry);
  }
}

void CanvasManager::OnChangeLanguage() {
  // With no tab remembered there is no title to translate.
  if (previeusTabId.empty()) return;
  if (engine::Text* title = tabText.Get()) title->SetText(LanguageLocalizationData::Translated(previeusTabId));
}

// Closes the tab without calling Item(None), unlike TabSelect("1"): the chosen item survives, so
// the touch that closes the panel does not cancel what the player is about to place.
void CanvasManager::OnTouchBegan(engine::Vec2 /*touchPosition*/) {
  if (!isTab) return;
  HideTab();
  previeusTabId.clear();
  isTab = false;
}

}  // namespace game
