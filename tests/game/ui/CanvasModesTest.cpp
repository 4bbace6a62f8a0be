// What the interface shows of the modes, on the shipped play scene and canvas: the spawn chip,
// the counter's flash at the figure cap, the hide toggle's clean view, the folded menu, the
// back button (with the popups over the game canvas) and the tab buttons' labels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/stage/Stage.h"
#include "common/temp_dir.h"
#include "core/GameManager.h"
#include "engine/prefs.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "spawn/SpawnSystem.h"
#include "ui/CanvasManager.h"
#include "ui/ItemUI.h"
#include "yards/YardSystem.h"

using game::Gameplay;
using game::PoolName;

namespace {

// Plays the shipped scene through its interface and checks what the player sees of each mode. Each
// test gets a new stage, and the set-up starts the game, which leaves one human and the Explosives
// tab open. Paths are taken below the game canvas; a press calls the button found there and then
// runs half a second, so fades and slides are over before anything is read. Taps, the back key and
// single frames go straight to the stage, and the results are read from the canvas manager, the
// spawner and the objects' own components.
class CanvasModes : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure during set-up keeps the test body from running, so the bodies can use cm and
    // spawner without checking them.
    ASSERT_EQ(scene.error(), "");
    cm = scene.Get<game::CanvasManager>();
    spawner = scene.Get<game::SpawnSystem>();
    ASSERT_TRUE(cm && spawner);
    cm->StartGame();
    scene.Run(1);
  }

  // The result is null for a path that does not exist. An empty path stands for the game canvas
  // itself, which several tests rely on.
  engine::GameObject* Ui(const std::string& path) const { return scene.Find("Canvas/GameUICanvas/" + path); }
  void Press(const std::string& path) {
    engine::GameObject* go = Ui(path);
    // A fatal failure here leaves just this helper; the test that called it goes on, with the path
    // in its message.
    ASSERT_TRUE(go) << path;
    go->GetComponent<engine::Button>()->Press();
    scene.Run(0.5f);
  }
  void Choose(const std::string& tab, const std::string& item) {
    // Pressing the button of the tab that is already open would close it, so the press is skipped
    // in that case.
    if (cm->openTabId() != tab) Press("Menu/Tab" + tab);
    Press("TabPanel/Items/" + item);
  }
  // How much of an object shows: the product of the canvas groups above it, up to the canvas.
  static float Alpha(engine::GameObject* go) {
    float a = 1;
    for (engine::Transform* t = &go->transform(); t; t = t->parent()) {
      // The walk stops before a group on the canvas object itself is counted. Below it the factors
      // multiply, so a child at 1 under a parent at 0 comes out as 0. Whether an object is active
      // plays no part.
      if (t->gameObject().GetComponent<engine::Canvas>()) break;
      if (auto* g = t->gameObject().GetComponent<engine::CanvasGroup>()) a *= g->alpha;
    }
    return a;
  }
  engine::Color CounterColor() const { return cm->tmp_NumberOfCharacter->color; }
  // A point six units above the floor, clear of the figures standing there, for taps that are
  // meant to place something.
  engine::Vec2 Sky() const { return {0.5f, scene.FloorTop() + 6}; }

  stage::Stage scene;
  game::CanvasManager* cm = nullptr;
  game::SpawnSystem* spawner = nullptr;
};

// Finds the catalogue entry with a linear search and returns a pointer into the manager's own
// data, or null if the name is not listed.
const game::ItemDescription* Entry(const game::CanvasManager& cm, PoolName name) {
  for (const auto& e : cm.data->itemDescriptions)
    if (e.name == name) return &e;
  return nullptr;
}

TEST_F(CanvasModes, TheChipShowsTheChosenItemAndItsCancelLeavesSpawnMode) {
  EXPECT_FALSE(Ui("SpawnChip")->activeSelf()) << "no item chosen yet";
  const struct {
    const char* tab;
    const char* item;
    PoolName name;
  } choices[] = {{"Character", "Zombie", PoolName::Zombie},
                 {"Explosives", "Grenade", PoolName::Grenade},
                 {"Firearrms", "Pistol", PoolName::Pistol}};
  for (const auto& c : choices) {
    SCOPED_TRACE(c.item);
    Choose(c.tab, c.item);
    EXPECT_EQ(scene.gameManager()->State, Gameplay::Spawn);
    ASSERT_TRUE(Ui("SpawnChip")->activeInHierarchy());
    // The very sprite of the catalogue entry is expected, so a chip that kept the icon of the item
    // before fails on the second choice.
    EXPECT_EQ(Ui("SpawnChip/Icon")->GetComponent<engine::Image>()->sprite, Entry(*cm, c.name)->icon);
  }
  scene.Tap(Sky());  // the chip stays while copies are placed
  EXPECT_TRUE(Ui("SpawnChip")->activeSelf());

  Press("SpawnChip/Cancel");
  EXPECT_FALSE(Ui("SpawnChip")->activeSelf());
  EXPECT_EQ(scene.gameManager()->State, Gameplay::Ingame);
  EXPECT_EQ(spawner->GetItem(), PoolName::None);
  // Counted after the cancel, so the copy placed by the earlier tap is already included.
  const std::size_t placed = spawner->lstObject.size();
  scene.Tap(Sky());
  EXPECT_EQ(spawner->lstObject.size(), placed) << "a tap after the cancel places nothing";
}

TEST_F(CanvasModes, ATapTheFigureCapRefusesFlashesTheCounter) {
  const engine::Color calm = CounterColor();
  // Fills the map to one below the cap. With the human from the start and a cap of 10, i runs from
  // 1 to 8, which places eight more from x = -6.2 to 6.4 and leaves room for exactly one tap.
  for (int i = spawner->NumberOfCharacter; i < spawner->MaxNumberOfCharacter - 1; ++i)
    spawner->SpawnWithId({-8.0f + 1.8f * static_cast<float>(i), scene.FloorTop() + 1.3f, 0}, PoolName::Character);
  scene.Run(1);
  Choose("Character", "Character");
  scene.Tap(Sky());  // the tenth: placed, no flash
  scene.Step(2);
  ASSERT_EQ(spawner->NumberOfCharacter, 10);
  EXPECT_EQ(cm->tmp_NumberOfCharacter->text, "10 / 10");
  EXPECT_FLOAT_EQ(cm->counterFlash(), 0);

  // One unit higher than the last tap, so that it does not land on the figure that tap has just
  // placed.
  scene.Tap(Sky() + engine::Vec2{0, 1});  // the eleventh: refused
  EXPECT_EQ(spawner->NumberOfCharacter, 10);
  EXPECT_GT(cm->counterFlash(), 0);
  bool lit = false;
  // The colour is sampled on each of thirty frames, because a blinking counter may be in its calm
  // phase at any single one.
  for (int f = 0; f < 30; ++f, scene.Step()) lit = lit || !(CounterColor() == calm);
  EXPECT_TRUE(lit) << "the counter blinks";
  scene.Run(2);
  // The flash counts down, and a value at or below zero means it is over.
  EXPECT_LE(cm->counterFlash(), 0);
  EXPECT_TRUE(CounterColor() == calm) << "and settles back";
}

TEST_F(CanvasModes, HideFadesOutAllButItselfAndBringsItBackAsItWas) {
  Press("Menu/TabExplosives");  // closed: Hide closes an open tab anyway
  Press("TopRight/HideButton");
  ASSERT_TRUE(cm->IsHide);
  std::vector<engine::GameObject*> rest;
  // The hide button must stay visible, so its parent TopRight is left out here and the parent's
  // other children are added one by one.
  for (engine::Transform* t : Ui("")->transform().children())
    if (t->gameObject().name() != "TopRight") rest.push_back(&t->gameObject());
  for (engine::Transform* t : Ui("TopRight")->transform().children())
    if (t->gameObject().name() != "HideButton") rest.push_back(&t->gameObject());
  // Makes sure the loops below have something to check.
  ASSERT_GE(rest.size(), 10u);
  for (engine::GameObject* go : rest) EXPECT_FLOAT_EQ(Alpha(go), 0) << go->name();
  EXPECT_FLOAT_EQ(Alpha(Ui("TopRight/HideButton")), 1);
  EXPECT_TRUE(Ui("TopRight/HideButton/HideSelect")->activeSelf());
  // Pressed while faded out: had it answered, the game would have gone home and this canvas would
  // be off.
  Press("TopRight/HomeButton");
  EXPECT_TRUE(Ui("")->activeSelf()) << "a hidden button does not answer";

  Press("TopRight/HideButton");
  EXPECT_FALSE(cm->IsHide);
  for (engine::GameObject* go : rest) EXPECT_FLOAT_EQ(Alpha(go), 1) << go->name();
  // The alpha says nothing about the active flag, so objects that were switched off before the
  // hide are checked separately.
  EXPECT_FALSE(Ui("PausedLabel")->activeSelf()) << "what was off stays off";
  EXPECT_FALSE(Ui("TopRight/PlayButton")->activeSelf());
  // Full alpha does not prove that a button can be used again, so one of them is pressed.
  Press("TopRight/PauseButton");
  EXPECT_EQ(scene.gameManager()->GameState, game::GameState::Pause) << "the buttons answer again";
}

TEST_F(CanvasModes, TheFoldedMenuShowsNoMarkerOfAButtonUnderneath) {
  // The mirror marker is switched on first, so that there is a marker that could show through the
  // folded stack.
  Press("Menu/MirrorButton");
  ASSERT_TRUE(Ui("Menu/MirrorButton/MirrorSelect")->activeInHierarchy());
  Press("Menu/MenuToggle");
  // The seven buttons that end up underneath are switched off as a whole, which takes their
  // markers along without changing the markers' own state.
  for (const char* stacked :
       {"TabExplosives", "TabFirearrms", "TabStabbing", "ToolButton", "RemoveButton", "MirrorButton", "ClearButton"})
    EXPECT_FALSE(Ui(std::string("Menu/") + stacked)->activeInHierarchy()) << stacked;
  for (const char* shown : {"TabCharacter", "MenuToggle", "PowerButton"})
    EXPECT_TRUE(Ui(std::string("Menu/") + shown)->activeInHierarchy()) << shown;
  Press("Menu/MenuToggle");
  EXPECT_TRUE(Ui("Menu/MirrorButton/MirrorSelect")->activeInHierarchy()) << "spread again, as it was";
  // Back in the fourth place of its row: 75 + 3 * 125 = 450.
  EXPECT_FLOAT_EQ(Ui("Menu/MirrorButton")->GetComponent<engine::RectTransform>()->anchoredPosition().x, 450);
}

TEST_F(CanvasModes, BackClosesWhatIsOpenElseAsksForThePause) {
  // A pointer to the flag goes with each button, so one loop can check four different members.
  const struct {
    const char* open;  // a button that opens something, or "" for nothing open
    bool game::CanvasManager::*flag;
  } cases[] = {{"Menu/TabStabbing", &game::CanvasManager::isTab},
               {"Menu/PowerButton", &game::CanvasManager::IsPower},
               {"Menu/ToolButton", &game::CanvasManager::IsTool},
               {"TopRight/HideButton", &game::CanvasManager::IsHide}};
  // The start leaves a tab open, which would take the first back press for itself.
  if (cm->isTab) Press("Menu/TabExplosives");
  Press("TopRight/SavesButton");  // a popup first: its close button
  ASSERT_TRUE(Ui("SavesPopup")->activeSelf());
  scene.input().Back();
  scene.Run(0.5f);
  EXPECT_FALSE(Ui("SavesPopup")->activeSelf());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    Press(c.open);
    ASSERT_TRUE(cm->*c.flag);
    scene.input().Back();
    scene.Run(0.5f);
    EXPECT_FALSE(cm->*c.flag);
    EXPECT_EQ(scene.gameManager()->GameState, game::GameState::Default) << "closing comes before the pause";
  }
  // Nothing is open any more, so this press falls through to the pause.
  scene.input().Back();
  scene.Run(0.5f);
  EXPECT_EQ(scene.gameManager()->GameState, game::GameState::Pause);
  EXPECT_TRUE(Ui("PausedLabel")->activeSelf());
  EXPECT_TRUE(Ui("TopRight/PlayButton")->activeSelf());
  scene.input().Back();
  scene.Run(0.5f);
  EXPECT_EQ(scene.gameManager()->GameState, game::GameState::Pause) << "paused, back asks nothing more";
}

// The popups' canvas lies over the game canvas and its saves popup: back hides its popup first
// (none of them answered by it), then drops a name being typed, then closes the saves popup.
TEST_F(CanvasModes, BackClosesTheTopMostPopupFirstAndDropsARenameBeforeClosingTheSaves) {
  // Runs half a second after the key, so the popup has closed before it is looked at.
  auto back = [&] {
    scene.input().Back();
    scene.Run(0.5f);
  };
  auto popup = [&](const std::string& name) { return scene.Find("Canvas/Popups/" + name)->activeSelf(); };
  const struct {
    const char* name;
    std::function<void()> open;  // as the game opens it
  } popups[] = {{"Setting", [&] { Press("TopRight/SettingsButton"); }},
                {"Rate", [&] { cm->ShowRate(); }},
                {"Born", [&] { cm->ShowBorn(); }},
                {"Language", [&] { cm->ShowLanguage(); }}};
  for (const auto& p : popups) {
    SCOPED_TRACE(p.name);
    p.open();
    scene.Run(0.5f);
    ASSERT_TRUE(popup(p.name));
    back();
    EXPECT_FALSE(popup(p.name));
    EXPECT_EQ(cm->popup, game::Popup::None);
    EXPECT_EQ(scene.gameManager()->GameState, game::GameState::Default) << "closing comes before the pause";
  }
  // The birth popup was among those closed, and going back must not store a year as if one had
  // been given.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Year of Birth")) << "back is no answer";

  testing_support::TempDir dir;
  game::YardSystem* yards = scene.Get<game::YardSystem>();
  ASSERT_NE(yards, nullptr);
  // The saves go to a temporary folder from here on, before the first one is written, so the test
  // leaves the usual folder alone.
  yards->UseFolder(dir.str());
  ASSERT_FALSE(yards->Save("Old name").empty());
  Press("TopRight/SavesButton");
  // Two layers are now open, the rating over the saves, and one back press may take just the upper
  // one.
  cm->ShowRate();  // its timer ran out over the saves
  scene.Run(0.5f);
  back();
  EXPECT_FALSE(popup("Rate"));
  ASSERT_TRUE(Ui("SavesPopup")->activeSelf());

  Press("SavesPopup/Panel/Slots/Slot0/Rename");
  ASSERT_TRUE(Ui("SavesPopup/Panel/Keys")->activeSelf());
  // While a name is being typed the slot shows it with a trailing underscore as the cursor, hence
  // "Old name_".
  EXPECT_EQ(Ui("SavesPopup/Panel/Slots/Slot0/Name")->GetComponent<engine::Text>()->text, "Old name_");
  back();
  EXPECT_TRUE(Ui("SavesPopup")->activeSelf()) << "the rename ends, the saves stay";
  EXPECT_FALSE(Ui("SavesPopup/Panel/Keys")->activeSelf());
  // The cursor is gone and the name is the saved one, so the rename was dropped and not stored.
  EXPECT_EQ(Ui("SavesPopup/Panel/Slots/Slot0/Name")->GetComponent<engine::Text>()->text, "Old name");
  back();
  EXPECT_FALSE(Ui("SavesPopup")->activeSelf());
  EXPECT_EQ(scene.gameManager()->GameState, game::GameState::Default);
}

TEST_F(CanvasModes, EachTabButtonReadsThePanelTitleItOpens) {
  // Goes through the menu's children and not a fixed list, so a tab button added later is checked
  // too.
  for (engine::Transform* t : Ui("Menu")->transform().children()) {
    const std::string name = t->gameObject().name();
    // True for names that do not begin with "Tab", which skips the tool, power and other buttons.
    if (name.rfind("Tab", 0) != 0) continue;
    SCOPED_TRACE(name);
    // The open tab is closed first, since a press on its own button would shut it and leave no
    // title to compare.
    if (cm->isTab) Press("Menu/Tab" + cm->openTabId());
    Press("Menu/" + name);
    ASSERT_TRUE(cm->isTab);
    EXPECT_EQ(t->Find("Label")->gameObject().GetComponent<engine::Text>()->text, cm->tabText->text);
  }
}

}  // namespace
