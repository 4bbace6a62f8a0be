// The canvases, the start and the way home, the catalogue tabs, the side menu, the maps and the
// figure counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "engine/ui/canvas.h"
#include "mobileads/banner_view.h"

using game::Gameplay;
using game::PoolName;
using ui_test::CanvasTest;

namespace {

// Follows the canvases through a session: home screen, start, tabs, menu folding, map choice,
// figure counter and the way back. The tests use the shared fixture as it is, so each one calls
// Load first and then starts the game or shows the game canvas itself if it needs to. Clicks go
// through the buttons by path, while direct calls to the canvas manager reach the same behaviour
// without them. Settle lets fades and slides end before alphas and positions are read, and Frames
// advances a given number of frames where the timing of an update matters.
float Alpha(engine::GameObject* canvas) { return canvas->GetComponent<engine::CanvasGroup>()->alpha; }

TEST_F(CanvasTest, StartGameLeavesOneHumanTheExplosivesTabAndTheBanner) {
  Load();
  game::AdManager* ads = game::AdManager::Instance();
  // The banner gets ready some frames after loading. The wait is capped at 200 frames, so a banner
  // that never comes fails the assertion below instead of hanging the run.
  for (int i = 0; i < 200 && ads->BannerAdState != game::AdState::Ready; ++i) Frames(1);
  ASSERT_EQ(ads->BannerAdState, game::AdState::Ready);
  EXPECT_TRUE(Shown("MainUICanvas"));
  EXPECT_FALSE(Shown("GameUICanvas"));
  // Set away from zero so that the check for 0 after the start proves a reset and not an untouched
  // default.
  game::Manager::Instance()->SpaceTimeInterstitialAd = 30;

  Click("MainUICanvas/PlayButton");
  Settle();
  ASSERT_EQ(spawner->lstObject.size(), 1u);
  engine::GameObject* human = spawner->lstObject[0].Get();
  EXPECT_EQ(human->name(), "Character");
  EXPECT_EQ(human->transform().position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(spawner->NumberOfCharacter, 1);
  EXPECT_TRUE(cm->isTab);
  EXPECT_EQ(cm->openTabId(), "Explosives");
  EXPECT_EQ(cm->tabText->text, "Explosives");
  EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"Grenade", "TimeBomb"}));
  // On x, 600 is the tab panel's open place and 0 its closed one.
  EXPECT_FLOAT_EQ(cm->tabPanel->anchoredPosition().x, 600);
  ASSERT_TRUE(ads->bannerView());
  EXPECT_TRUE(ads->bannerView()->visible());
  EXPECT_TRUE(ads->_bannerOverlay->activeSelf());
  EXPECT_EQ(gm->State, Gameplay::Ingame);
  EXPECT_FLOAT_EQ(game::Manager::Instance()->SpaceTimeInterstitialAd, 0) << "the ad spacing starts with the game";
  EXPECT_FALSE(Shown("MainUICanvas")) << "faded out, then switched off";
  EXPECT_TRUE(Shown("GameUICanvas"));
  EXPECT_FLOAT_EQ(Alpha(Find("GameUICanvas")), 1);
  EXPECT_FALSE(Shown("GameUICanvas/TabHint")) << "the hint goes once a tab opens";
}

TEST_F(CanvasTest, HomeClosesTheOthersClearsTheMapAndHidesTheBanner) {
  Load();
  cm->StartGame();
  spawner->SpawnWithId({1, 0, 0}, PoolName::Zombie);
  // A panel is opened so that going home has something to close.
  cm->Power();
  Settle();
  cm->Home();
  Settle();
  EXPECT_TRUE(spawner->lstObject.empty());
  EXPECT_FALSE(cm->IsPower);
  EXPECT_EQ(gm->State, Gameplay::None);
  EXPECT_TRUE(Shown("MainUICanvas"));
  EXPECT_FLOAT_EQ(Alpha(Find("MainUICanvas")), 1);
  EXPECT_FALSE(Shown("GameUICanvas"));
  game::AdManager* ads = game::AdManager::Instance();
  // This test does not wait for the banner, so no view at all passes as well as a hidden one.
  EXPECT_TRUE(!ads->bannerView() || !ads->bannerView()->visible());

  // A second start must give one human again, neither a leftover from the first round nor a map
  // left empty.
  cm->StartGame();  // and again
  Settle();
  EXPECT_EQ(spawner->lstObject.size(), 1u);
  EXPECT_EQ(cm->openTabId(), "Explosives");
}

TEST_F(CanvasTest, TabButtonsAreReusedInCatalogueOrder) {
  Load();
  cm->TabSelect("Stabbing");
  // The buttons are kept by pointer to see which of them the next tab takes over.
  const std::vector<game::ItemUI*> melee = Buttons();
  ASSERT_EQ(ButtonNames(), (std::vector<std::string>{"Axe", "Hammer", "Katarina"}));
  cm->TabSelect("Firearrms");
  EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"Pistol", "AK47"}));
  const std::vector<game::ItemUI*> guns = Buttons();
  // Three buttons served the first tab and this one needs two: the first two are filled anew in
  // the same order and the third is switched off.
  EXPECT_EQ(guns[0], melee[0]);
  EXPECT_EQ(guns[1], melee[1]);
  EXPECT_FALSE(melee[2]->gameObject().activeSelf()) << "the third button waits in the pool";
  EXPECT_EQ(guns[0]->text->text, "Pistol");
  EXPECT_EQ(guns[1]->text->text, "AK-47");  // the label "A K47", as the translation table shows it
  cm->TabSelect("Character");
  EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"Character", "Zombie"}));
  // Three tabs with seven entries in all needed three copies, the size of the largest tab, because
  // a tab gives its buttons back before the next is filled.
  EXPECT_EQ(game::PoolByID::Instance()->CopyCount(cm->itemTemplate.Get()), 3u);
}

TEST_F(CanvasTest, TheOpenTabsButtonClosesItAndClearsTheItemATouchKeepsTheItem) {
  Load();
  ShowGameCanvas();
  Click("GameUICanvas/Menu/TabCharacter");
  Settle();
  EXPECT_FLOAT_EQ(cm->tabPanel->anchoredPosition().x, 600);
  game::GameEvent::OnItemSelectedMethod(PoolName::Zombie);
  // The same button a second time closes the tab, and that also gives up the chosen item, so the
  // mode falls back from Spawn to Ingame.
  Click("GameUICanvas/Menu/TabCharacter");
  Settle();
  EXPECT_FALSE(cm->isTab);
  EXPECT_EQ(cm->openTabId(), "");
  EXPECT_EQ(spawner->GetItem(), PoolName::None);
  EXPECT_EQ(gm->State, Gameplay::Ingame);
  EXPECT_FLOAT_EQ(cm->tabPanel->anchoredPosition().x, 0);

  cm->TabSelect("Character");
  game::GameEvent::OnItemSelectedMethod(PoolName::Zombie);
  // The event is raised directly. A touch closes the tab too but keeps the item and the Spawn
  // mode, because that touch is the one meant to place it.
  game::GameEvent::OnTouchBeganMethod(engine::Vec2{900, 500});  // a touch on the play field
  Settle();
  EXPECT_FALSE(cm->isTab);
  EXPECT_EQ(cm->openTabId(), "");
  EXPECT_FLOAT_EQ(cm->tabPanel->anchoredPosition().x, 0);
  EXPECT_EQ(spawner->GetItem(), PoolName::Zombie);
  EXPECT_EQ(gm->State, Gameplay::Spawn);

  cm->TabSelect("Character");  // the touch forgot the tab: its button opens it again
  EXPECT_TRUE(cm->isTab);
}

TEST_F(CanvasTest, ATabOutsideTheTableShowsAnEmptyPanel) {
  Load();
  // A filled tab comes first, so the empty panel that follows shows that its buttons were taken
  // away.
  cm->TabSelect("Stabbing");
  cm->TabSelect("Vehicles");
  Settle();
  EXPECT_TRUE(Buttons().empty());
  // For an unknown id the panel slides out and the id is remembered, yet isTab stays false.
  // Closing therefore goes by the remembered id, as the repeated call below shows.
  EXPECT_FALSE(cm->isTab);
  EXPECT_EQ(cm->tabText->text, "Vehicles");
  EXPECT_EQ(cm->openTabId(), "Vehicles");
  EXPECT_FLOAT_EQ(cm->tabPanel->anchoredPosition().x, 600);
  cm->TabSelect("Vehicles");
  EXPECT_EQ(cm->openTabId(), "");
}

TEST_F(CanvasTest, TheFoldButtonStacksTheMenuAndTurnsItsArrow) {
  Load();
  ShowGameCanvas();
  cm->ShowMenu();
  Settle();
  std::vector<float> xs;
  for (auto& r : cm->buttonMenuRects) xs.push_back(r->anchoredPosition().x);
  // Ten buttons in two rows of five, 125 apart: the last of a row stands at 75 + 4 * 125 = 575.
  EXPECT_EQ(xs, (std::vector<float>{75, 200, 325, 450, 575, 75, 200, 325, 450, 575}));
  // Index 4 is the fold button at the end of the first row, and its first child is the arrow.
  engine::Transform* arrow = cm->buttonMenuRects[4]->transform().GetChild(0);
  EXPECT_FALSE(arrow->localMirrored());

  // A tab is open when the menu folds, so that the fold has to close it as well.
  cm->TabSelect("Character");
  Click("GameUICanvas/Menu/MenuToggle");
  Settle();
  EXPECT_FALSE(cm->IsMenuShow);
  EXPECT_FALSE(cm->isTab);
  EXPECT_FLOAT_EQ(cm->tabPanel->anchoredPosition().x, 0);
  for (auto& r : cm->buttonMenuRects) EXPECT_FLOAT_EQ(r->anchoredPosition().x, 75);
  EXPECT_TRUE(arrow->localMirrored());
  // The fold button lies on top of its row, so the folded menu can be opened again.
  engine::Vec2 corners[4];
  // Opposite corners are averaged to get the button's centre in screen coordinates, the point at
  // which the hit test is made.
  cm->buttonMenuRects[4]->GetScreenCorners(corners);
  EXPECT_EQ(engine::UiSystem::Current()->RaycastTop((corners[0] + corners[2]) * 0.5f),
            &cm->buttonMenuRects[4]->gameObject());

  Click("GameUICanvas/Menu/MenuToggle");
  Settle();
  EXPECT_TRUE(cm->IsMenuShow);
  EXPECT_FLOAT_EQ(cm->buttonMenuRects[9]->anchoredPosition().x, 575);
  EXPECT_FALSE(arrow->localMirrored());
}

TEST_F(CanvasTest, AMapButtonChoosesTheMapAndHighlightsItself) {
  Load();
  const std::vector<std::string> maps = {"Default", "Autumn", "Game", "Space"};
  struct Case {
    std::string name;
    game::GameMap map;
    std::string highlighted;  // "" for none
  };
  // The cases run on one canvas, so each must also take away the highlight of the one before:
  // "space" follows "Autumn" and has to leave no button marked. Unknown and empty names choose the
  // default map without marking its button.
  const std::vector<Case> cases = {{"Autumn", game::GameMap::Autumn, "Autumn"},
                                   {"space", game::GameMap::Space, ""},  // the map by name, the button by exact name
                                   {"Game", game::GameMap::Game, "Game"},
                                   {"Moon", game::GameMap::Default, ""},
                                   {"", game::GameMap::Default, ""}};
  for (const Case& c : cases) {
    cm->MapSelect(c.name);
    EXPECT_EQ(gm->Map, c.map) << c.name;
    for (const std::string& m : maps)
      EXPECT_EQ(Shown("MainUICanvas/Maps/Map_" + m + "/Select"), m == c.highlighted) << c.name << " / " << m;
  }
  Click("MainUICanvas/Maps/Map_Space");  // the home canvas is up
  EXPECT_EQ(gm->Map, game::GameMap::Space);
  EXPECT_TRUE(Shown("MainUICanvas/Maps/Map_Space/Select"));
}

TEST_F(CanvasTest, TheCounterTextChangesOnlyWhenTheCountDoes) {
  Load();
  engine::Text* counter = cm->tmp_NumberOfCharacter.Get();
  // The text serves as a tripwire: a counter that rewrote itself each frame would wipe it out.
  counter->SetText("set by hand");
  Frames(3);
  EXPECT_EQ(counter->text, "set by hand") << "no figure yet: the count has not changed";
  spawner->SpawnWithId({0, 0, 0}, PoolName::Character);
  Frames(1);
  EXPECT_EQ(counter->text, "1 / 10");
  counter->SetText("set by hand");
  spawner->SpawnWithId({1, 0, 0}, PoolName::Axe);  // an item is not a figure
  Frames(3);
  EXPECT_EQ(counter->text, "set by hand");
  // A new maximum alone is not what refreshes the text; it appears with the next change of the
  // count, here as "2 / 12".
  spawner->MaxNumberOfCharacter = 12;
  spawner->SpawnWithId({2, 0, 0}, PoolName::Zombie);
  Frames(1);
  EXPECT_EQ(counter->text, "2 / 12");
  // The first object is the human spawned above. Reporting it as broken lowers the count by one.
  spawner->OnRemoveCharacter(spawner->lstObject[0].Get());  // a figure breaks
  Frames(1);
  EXPECT_EQ(counter->text, "1 / 12");
}

// Every button of the template calls something that is there to answer it.
TEST_F(CanvasTest, EveryButtonOfTheCanvasReachesItsTarget) {
  Load();
  cm->StartGame();
  cm->TabSelect("Character");
  Settle();
  // The argument takes in inactive objects too, so buttons on closed panels and popups are
  // covered.
  std::vector<engine::Button*> buttons = cm->gameObject().GetComponentsInChildren<engine::Button>(true);
  // Guards against an empty or shortened search, with which the loop below would pass without
  // testing much.
  EXPECT_GE(buttons.size(), 30u);
  // Cleared after the set-up, so that the counts at the end belong to the buttons' calls.
  engine::Log::Clear();
  for (engine::Button* b : buttons) {
    for (const engine::UiCall& call : b->onClick.calls_) {
      ASSERT_TRUE(call.target) << b->gameObject().name() << " " << call.method;
      if (call.method == "CanvasManager.Reset") {  // would reload the boot scenes this data folder lacks
        EXPECT_TRUE(call.target->GetComponent<game::CanvasManager>());
        continue;
      }
      // The call is made directly and not by a press, so a button that is hidden at the moment is
      // tried too. Effects pile up from one call to the next, and each target has to cope with the
      // state it meets.
      engine::InvokeUiCall(call, std::nullopt);
    }
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
