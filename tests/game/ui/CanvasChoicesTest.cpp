// The player's choices on the game canvas: the play mode after each, the panels, tabs, remove
// mode and the hide toggle excluding one another, and what still works while paused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CanvasTestSupport.h"

using game::Gameplay;
using game::PoolName;
using game::PowerType;
using game::ToolType;
using ui_test::CanvasTest;

namespace {

// Feeds the player's choices to the canvas manager, mostly by direct calls and sometimes through a
// click or a game event, and reads back the play mode, the open flags, the selections held by the
// spawner, powers and tools, and the panels' places. Called with a name, Power and Tool make a
// choice; called without one, they toggle their panel. Flags and selections change within the
// call, while panels slide, so a check on a position has to come after Settle. The set-up starts
// the game and closes its first tab, so each test begins with nothing open and one human on the
// map.
class CanvasChoices : public CanvasTest {
 protected:
  void SetUp() override {
    Load();
    cm->StartGame();
    Settle();
    cm->TabSelect("1");  // the start's tab closed: nothing open
    Settle();
  }
  // Which of the five exclusive things are open, as "power tool hide remove tab".
  std::string Open() const {
    // Each flag keeps its own slot and a dash marks a closed one, so one comparison checks both
    // that the right thing opened and that the other four closed; "- tool - - -" means the tool
    // panel alone.
    std::string s;
    s += cm->IsPower ? "power " : "- ";
    s += cm->IsTool ? "tool " : "- ";
    s += cm->IsHide ? "hide " : "- ";
    s += cm->IsRemove ? "remove " : "- ";
    s += cm->isTab ? "tab" : "-";
    return s;
  }
  // The power and tool panels slide vertically: 0 is open, -700 and -800 are their places off
  // screen. The tab panel moves along x, so this helper does not suit it.
  float PanelY(const std::string& path) { return Rect(path)->anchoredPosition().y; }
};

TEST_F(CanvasChoices, ThePlayModeFollowsTheLastChoice) {
  struct Step {
    const char* what;
    std::function<void(game::CanvasManager&)> act;
    Gameplay mode;
  };
  // The steps run in a row on one canvas, each from the state the last one left, so their order
  // matters. Choosing "Fire" by call does not open the panel, which is why the first Power() after
  // it opens and the second closes.
  const std::vector<Step> steps = {
      {"an item", [](auto&) { game::GameEvent::OnItemSelectedMethod(PoolName::Zombie); }, Gameplay::Spawn},
      {"no item", [](auto& c) { c.Item(PoolName::None); }, Gameplay::Ingame},
      {"a power", [](auto& c) { c.Power("Fire"); }, Gameplay::Power},
      {"the power panel opened", [](auto& c) { c.Power(); }, Gameplay::Power},
      {"the power panel closed", [](auto& c) { c.Power(); }, Gameplay::Ingame},
      {"a tool", [](auto& c) { c.Tool("Rope"); }, Gameplay::Tool},
      {"remove mode on", [](auto& c) { c.Remove(); }, Gameplay::Remove},
      {"remove mode off", [](auto& c) { c.Remove(); }, Gameplay::Ingame},
      {"the tool panel opened and closed",
       [](auto& c) {
         // Both toggles share a step because the mode is compared once, after the pair.
         c.Tool();
         c.Tool();
       },
       Gameplay::Ingame},
      {"a tab opened", [](auto& c) { c.TabSelect("Character"); }, Gameplay::Ingame},
      {"an item from it", [](auto& c) { c.Item(PoolName::Character); }, Gameplay::Spawn},
      {"power disabled", [](auto& c) { c.DisablePower(); }, Gameplay::Ingame},
      {"tool disabled",
       [](auto& c) {
         c.Tool("Wood");
         c.DisableTool();
       },
       Gameplay::Ingame},
      {"home", [](auto& c) { c.Home(); }, Gameplay::None},
  };
  for (const Step& s : steps) {
    s.act(*cm);
    EXPECT_EQ(gm->State, s.mode) << "after " << s.what;
  }
}

TEST_F(CanvasChoices, ChoosingAnythingClearsTheOtherChoices) {
  // Goes once round the three kinds of choice: a power drops the item, a tool drops the power, an
  // item drops the tool.
  cm->Item(PoolName::Axe);
  cm->Power("Ice");
  EXPECT_EQ(spawner->GetItem(), PoolName::None);
  EXPECT_EQ(powers->PowerSelect, PowerType::Ice);
  cm->Tool("Spring");
  EXPECT_EQ(powers->PowerSelect, PowerType::None);
  EXPECT_EQ(tools->ToolSelect, ToolType::Spring);
  cm->Item(PoolName::Pistol);
  EXPECT_EQ(tools->ToolSelect, ToolType::None);
  EXPECT_EQ(spawner->GetItem(), PoolName::Pistol);
}

TEST_F(CanvasChoices, OpeningOneClosesTheOthers) {
  // No Settle between the calls: exclusion has to hold at once, even while earlier panels are
  // still sliding.
  cm->Power();
  EXPECT_EQ(Open(), "power - - - -");
  cm->Tool();
  EXPECT_EQ(Open(), "- tool - - -");
  cm->Hide();
  EXPECT_EQ(Open(), "- - hide - -");
  cm->Remove();
  EXPECT_EQ(Open(), "- - - remove -");
  cm->TabSelect("Explosives");
  EXPECT_EQ(Open(), "- - - - tab");
  cm->Power();
  EXPECT_EQ(Open(), "power - - - -");
  cm->Hide();
  EXPECT_EQ(Open(), "- - hide - -");
  cm->Hide();  // turning it off closes nothing
  EXPECT_EQ(Open(), "- - - - -");

  // With the slides finished, panels that were interrupted halfway must still have arrived at
  // their closed places.
  Settle();
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/PowerPanel"), -700);
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/ToolPanel"), -800);
  EXPECT_FLOAT_EQ(Rect("GameUICanvas/TabPanel")->anchoredPosition().x, 0);
  for (const char* mark : {"GameUICanvas/Menu/PowerButton/PowerSelect", "GameUICanvas/Menu/RemoveButton/RemoveSelect",
                           "GameUICanvas/TopRight/HideButton/HideSelect"})
    EXPECT_FALSE(Shown(mark)) << mark;
}

// The edge case the tool panel makes: its tool and the item go before the power panel opens.
TEST_F(CanvasChoices, ThePowerPanelOverTheToolPanelDropsTheToolAndTheItem) {
  cm->Tool();
  cm->Tool("Bandage");
  // Set on the spawner directly, because choosing an item through the canvas would drop the tool,
  // and this case needs both at once.
  spawner->SetItem(PoolName::Grenade);
  Settle();
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/ToolPanel"), 0);
  EXPECT_TRUE(Shown("GameUICanvas/ToolPanel/Background/ToolContent/Bandage/SelectTool"));

  cm->Power();
  // Checked before the slides are over: the flag, the selections and the marker go in the same
  // call, and just the panels take time.
  EXPECT_FALSE(cm->IsTool);
  EXPECT_EQ(tools->ToolSelect, ToolType::None);
  EXPECT_EQ(spawner->GetItem(), PoolName::None);
  EXPECT_FALSE(Shown("GameUICanvas/ToolPanel/Background/ToolContent/Bandage/SelectTool"));
  Settle();
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/ToolPanel"), -800);
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/PowerPanel"), 0);
  EXPECT_TRUE(Shown("GameUICanvas/Menu/PowerButton/PowerSelect"));
}

TEST_F(CanvasChoices, APowerSlidesThePanelAwayAndKeepsTheMarkerAToolKeepsThePanel) {
  cm->Power();
  Click("GameUICanvas/PowerPanel/Background/Powers/Lighting");
  EXPECT_EQ(powers->PowerSelect, PowerType::Lighting);
  // IsPower stays true with the panel out of sight, so it means that the power side is in use, not
  // that its panel is visible. That is what makes the next press of the button switch it off.
  EXPECT_TRUE(cm->IsPower);
  Settle();
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/PowerPanel"), -700);
  EXPECT_TRUE(Shown("GameUICanvas/Menu/PowerButton/PowerSelect"));
  cm->Power();  // the power button again: off
  EXPECT_EQ(powers->PowerSelect, PowerType::None);
  EXPECT_FALSE(Shown("GameUICanvas/Menu/PowerButton/PowerSelect"));

  cm->Tool();
  Click("GameUICanvas/ToolPanel/Background/ToolContent/Steel");
  Settle();
  EXPECT_EQ(tools->ToolSelect, ToolType::Steel);
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/ToolPanel"), 0);
  // All five markers are checked, so a marker left on from another tool fails as well.
  for (const char* t : {"Rope", "Wood", "Steel", "Spring", "Bandage"})
    EXPECT_EQ(Shown(std::string("GameUICanvas/ToolPanel/Background/ToolContent/") + t + "/SelectTool"),
              std::string(t) == "Steel")
        << t;
}

TEST_F(CanvasChoices, NamesOutsideTheTablesAreIgnoredAfterTheModeIsSet) {
  // This prepares an open power panel with an item set behind it; the tool chosen in between has
  // already dropped the wind power.
  cm->Power("Wind");
  cm->Tool("Wood");
  cm->Power();  // panel open
  spawner->SetItem(PoolName::Axe);
  // Empties the record of calls, so that whatever is found in it below comes from the unknown
  // name.
  powers->calls.clear();
  cm->Power("Moon");
  // The mode is set and the item dropped before the name is looked up, so those effects stay even
  // though no power is found.
  EXPECT_EQ(gm->State, Gameplay::Power);
  EXPECT_EQ(spawner->GetItem(), PoolName::None);
  EXPECT_EQ(tools->ToolSelect, ToolType::None);
  EXPECT_TRUE(powers->calls.empty()) << "the current power stays";
  EXPECT_TRUE(cm->IsPower);
  Settle();
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/PowerPanel"), 0) << "the panel stays";

  // The same for tools: "Saw" sets the mode but leaves the rope selected.
  cm->Tool("Rope");
  cm->Tool("Saw");
  EXPECT_EQ(gm->State, Gameplay::Tool);
  EXPECT_EQ(tools->ToolSelect, ToolType::Rope);
}

TEST_F(CanvasChoices, WhilePausedPanelButtonsDoNothingAndChoicesStillWork) {
  // With the human from the start this makes two objects, the number expected after the ignored
  // Clear.
  spawner->SpawnWithId({2, 0, 0}, PoolName::Zombie);
  cm->Pause();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(gm->GameState, game::GameState::Pause);
  // Kept for comparison, since none of the seven calls below may change the mode while the game is
  // paused.
  const Gameplay before = gm->State;
  cm->TabSelect("Character");
  cm->Power();
  cm->Tool();
  cm->Remove();
  cm->Clear();
  cm->Home();
  cm->TabSelect("");
  EXPECT_EQ(Open(), "- - - - -");
  EXPECT_TRUE(cm->IsMenuShow);
  EXPECT_EQ(gm->State, before);
  EXPECT_EQ(spawner->lstObject.size(), 2u) << "nothing cleared";
  EXPECT_TRUE(Shown("GameUICanvas")) << "still in the game";

  // Choices by name are still taken during the pause; it is the calls that open, close, clear or
  // leave that are held back.
  cm->Power("Gravity");
  EXPECT_EQ(powers->PowerSelect, PowerType::Gravity);
  cm->Tool("Rope");
  EXPECT_EQ(tools->ToolSelect, ToolType::Rope);
  game::GameEvent::OnItemSelectedMethod(PoolName::Katarina);
  EXPECT_EQ(spawner->GetItem(), PoolName::Katarina);
  cm->ItemReverse();
  EXPECT_TRUE(spawner->IsReverse);
  EXPECT_TRUE(Shown("GameUICanvas/Menu/MirrorButton/MirrorSelect"));
  cm->Hide();
  EXPECT_TRUE(cm->IsHide);

  cm->Play();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(gm->GameState, game::GameState::Default);
  // The mirror setting made during the pause outlives it, so this second call turns it off.
  cm->ItemReverse();
  EXPECT_FALSE(spawner->IsReverse);
  EXPECT_FALSE(Shown("GameUICanvas/Menu/MirrorButton/MirrorSelect"));
}

// Panels are interface tweens: they move in real time while the game's clock stands.
TEST_F(CanvasChoices, PanelsSlideWhilePaused) {
  // Opened before the pause, because the panel button does nothing during it.
  cm->Power();
  Settle();
  cm->Pause();
  // Choosing a power is what sends the panel away here, and the slide must finish although the
  // time scale is 0.
  cm->Power("Water");
  Settle();
  EXPECT_FLOAT_EQ(PanelY("GameUICanvas/PowerPanel"), -700);
}

TEST_F(CanvasChoices, ClearRemovesEverySpawnedObjectAndClosesTheOthers) {
  spawner->SpawnWithId({2, 0, 0}, PoolName::Zombie);
  spawner->SpawnWithId({3, 0, 0}, PoolName::Grenade);
  // Remove mode is switched on first, so that Clear has something to close besides the objects.
  cm->Remove();
  cm->Clear();
  EXPECT_TRUE(spawner->lstObject.empty());
  EXPECT_FALSE(cm->IsRemove);
  EXPECT_EQ(gm->State, Gameplay::Ingame);
}

// A reset pressed while paused reloads the game unpaused, so the clock runs again as well.
TEST_F(CanvasChoices, AResetWhilePausedRestartsTheClock) {
  cm->Pause();
  cm->Reset();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
