// The game canvas of the shipped interface keeps its controls apart on every screen shape from
// a 4:3 tablet to a 21:9 phone, and on a tall window; a bottom panel, shown, covers none of them.
// The home screen's map cards fit beside its logo and play button on the same screens, and so
// do the saves popup's rows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/AdBannerSize.h"
#include "common/temp_dir.h"
#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "stage/Stage.h"
#include "ui/CanvasManager.h"
#include "yards/YardSystem.h"

namespace {

// One screen shape in pixels. The name ends the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct ScreenCase {
  const char* name;
  int width, height;
};
// googletest finds this by argument lookup; without it a failing case would print as the raw bytes
// of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// A control's rectangle in screen pixels: (x0, y0) is the lower left corner and (x1, y1) the upper
// right, with y growing upward from the bottom of the screen.
struct Box {
  std::string name;
  float x0, y0, x1, y1;
};

// The tests gather boxes with Add and AddButtons, then judge them with ExpectOnScreen and Apart.
// Add leaves out whatever is missing or hidden, and an empty list would pass both judgements,
// which is why sizes and visibility are asserted along the way.
class LayoutFit : public ::testing::TestWithParam<ScreenCase> {
 protected:
  static void Add(std::vector<Box>& boxes, engine::GameObject* go) {
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !go->activeInHierarchy()) return;
    engine::Vec2 k[4];
    rt->GetScreenCorners(k);
    boxes.push_back({go->name(), k[0].x, k[0].y, k[2].x, k[2].y});
  }
  // The buttons of the side menu and of the top right.
  static void AddButtons(stage::Stage& s, std::vector<Box>& boxes) {
    for (const char* group : {"Canvas/GameUICanvas/Menu", "Canvas/GameUICanvas/TopRight"}) {
      engine::GameObject* g = s.Find(group);
      // A fatal assertion in a helper ends only the helper; the calling test runs on with the
      // boxes gathered so far.
      ASSERT_NE(g, nullptr) << group;
      for (engine::Transform* t : g->transform().children())
        if (t->gameObject().GetComponent<engine::Button>()) Add(boxes, &t->gameObject());
    }
  }
  // Two boxes are apart when a vertical or horizontal line separates them. Touching edges count as
  // apart: one box ending at x 100 and the next starting at 100 pass, but an overlap fails however
  // small it is.
  static bool Apart(const Box& a, const Box& b) { return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0; }
  static void ExpectOnScreen(const Box& a, const ScreenCase& c) {
    // Half a pixel of slack absorbs rounding, so a right edge at 800.4 still passes on the 800
    // wide screen.
    EXPECT_GE(a.x0, -0.5f) << a.name;
    EXPECT_GE(a.y0, -0.5f) << a.name;
    EXPECT_LE(a.x1, static_cast<float>(c.width) + 0.5f) << a.name;
    EXPECT_LE(a.y1, static_cast<float>(c.height) + 0.5f) << a.name;
  }
};

TEST_P(LayoutFit, TheMenuTheTopButtonsAndTheCounterDoNotOverlapAndStayOnScreen) {
  const ScreenCase& c = GetParam();
  stage::StageOptions o;
  o.render = {engine::RenderBackend::Null, c.width, c.height};
  stage::Stage s(o);
  ASSERT_EQ(s.error(), "");
  s.Get<game::CanvasManager>()->StartGame();
  // An item waiting to be placed, and the pause: their chip and label show beside the counter.
  game::GameEvent::OnItemSelectedMethod(game::PoolName::Zombie);
  s.Find("Canvas/GameUICanvas/TopRight/PauseButton")->GetComponent<engine::Button>()->Press();
  s.Run(1);
  engine::UiSystem::Of(s.ctx)->Layout();
  std::vector<Box> boxes;
  AddButtons(s, boxes);
  for (const char* shown : {"Counter", "SpawnChip", "PausedLabel"}) {
    // Asserted first because Add would silently drop a hidden one, and the overlap check would
    // then say nothing about it.
    ASSERT_TRUE(s.Find(std::string("Canvas/GameUICanvas/") + shown)->activeInHierarchy()) << shown;
    Add(boxes, s.Find(std::string("Canvas/GameUICanvas/") + shown));
  }
  // Three of these are the counter, the chip and the label, so at least fifteen buttons must have
  // been found.
  ASSERT_GE(boxes.size(), 18u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    ExpectOnScreen(boxes[i], c);
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_TRUE(Apart(boxes[i], boxes[j])) << boxes[i].name << " and " << boxes[j].name;
  }
}

TEST_P(LayoutFit, AShownBottomPanelCoversNoButtonAndNoCounter) {
  const ScreenCase& c = GetParam();
  stage::StageOptions o;
  o.render = {engine::RenderBackend::Null, c.width, c.height};
  stage::Stage s(o);
  ASSERT_EQ(s.error(), "");
  auto* cm = s.Get<game::CanvasManager>();
  cm->StartGame();
  s.Run(1);
  for (const char* panel : {"PowerPanel", "ToolPanel"}) {
    SCOPED_TRACE(panel);
    // Compared as a string, since == on two char pointers compares addresses.
    if (std::string(panel) == "PowerPanel")
      cm->Power();
    else
      cm->Tool();
    s.Run(1);
    engine::UiSystem::Of(s.ctx)->Layout();
    std::vector<Box> boxes;
    AddButtons(s, boxes);
    Add(boxes, s.Find("Canvas/GameUICanvas/Counter"));
    std::vector<Box> strip;
    Add(strip, s.Find(std::string("Canvas/GameUICanvas/") + panel + "/Background"));
    // Exactly one box means that the panel opened; a hidden background would have left the list
    // empty.
    ASSERT_EQ(strip.size(), 1u);
    ExpectOnScreen(strip[0], c);
    for (const Box& b : boxes) EXPECT_TRUE(Apart(strip[0], b)) << b.name;
  }
}

TEST_P(LayoutFit, TheHomeScreensMapCardsAreOnScreenAndClearOfEachOtherAndThePlayButton) {
  const ScreenCase& c = GetParam();
  stage::StageOptions o;
  o.render = {engine::RenderBackend::Null, c.width, c.height};
  stage::Stage s(o);
  ASSERT_EQ(s.error(), "");
  s.Run(1);
  engine::UiSystem::Of(s.ctx)->Layout();
  std::vector<Box> boxes;
  for (const char* name : {"Logo", "MapTitle", "PlayButton", "SettingsButton"})
    Add(boxes, s.Find(std::string("Canvas/MainUICanvas/") + name));
  for (engine::Transform* t : s.Find("Canvas/MainUICanvas/Maps")->transform().children()) Add(boxes, &t->gameObject());
  // Four named controls and four map cards; a missing or hidden one changes the count.
  ASSERT_EQ(boxes.size(), 8u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    ExpectOnScreen(boxes[i], c);
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_TRUE(Apart(boxes[i], boxes[j])) << boxes[i].name << " and " << boxes[j].name;
  }
}

// With four slots and a name being typed on the letter pad: the saves panel on screen above the
// banner's strip, and nothing in it on top of anything else.
TEST_P(LayoutFit, TheSavesPopupFitsAboveTheBannerWithItsRowsApart) {
  const ScreenCase& c = GetParam();
  stage::StageOptions o;
  o.render = {engine::RenderBackend::Null, c.width, c.height};
  stage::Stage s(o);
  ASSERT_EQ(s.error(), "");
  s.Get<game::CanvasManager>()->StartGame();
  testing_support::TempDir dir;
  auto* yards = s.Get<game::YardSystem>();
  ASSERT_NE(yards, nullptr);
  // The four saves below are written to a temporary folder, and their long names put the rows'
  // name fields under strain.
  yards->UseFolder(dir.str());
  for (int i = 0; i < 4; ++i) ASSERT_FALSE(yards->Save("A yard with a rather long name " + std::to_string(i)).empty());
  const std::string popup = "Canvas/GameUICanvas/SavesPopup/Panel/";
  s.Find("Canvas/GameUICanvas/TopRight/SavesButton")->GetComponent<engine::Button>()->Press();
  s.Run(0.5f);
  s.Find(popup + "Slots/Slot0/Rename")->GetComponent<engine::Button>()->Press();
  s.Run(0.5f);
  engine::UiSystem::Of(s.ctx)->Layout();

  std::vector<Box> panel;
  // The prefix ends in a slash for the lookups below; cutting that off leaves the path of the
  // panel itself.
  Add(panel, s.Find(popup.substr(0, popup.size() - 1)));
  ASSERT_EQ(panel.size(), 1u);
  ExpectOnScreen(panel[0], c);
  EXPECT_GE(panel[0].y0, game::kBannerMaxHeightPx - 0.5f);
  // Boxes must be apart only within their own group. The letter pad covers the rows by design, so
  // Slots and Keys sit in different groups, each with the title row's controls. Then come the
  // keys, the parts of each of the four rows, and the rows as wholes, eight groups in all.
  std::vector<std::vector<Box>> groups;
  groups.emplace_back();
  for (const char* name : {"Title", "SaveNew", "Close", "Slots", "Status"}) Add(groups.back(), s.Find(popup + name));
  EXPECT_EQ(groups.back().size(), 5u);
  groups.emplace_back();  // the letter pad lies over the rows, below the title row
  for (const char* name : {"Title", "SaveNew", "Close", "Keys"}) Add(groups.back(), s.Find(popup + name));
  EXPECT_EQ(groups.back().size(), 4u);
  groups.emplace_back();
  for (engine::Transform* t : s.Find(popup + "Keys")->transform().children()) Add(groups.back(), &t->gameObject());
  EXPECT_GT(groups.back().size(), 40u);
  for (int k = 0; k < 4; ++k) {
    groups.emplace_back();
    for (const char* name : {"Thumb", "Name", "Info", "Load", "Rename", "Export", "Delete"})
      Add(groups.back(), s.Find(popup + "Slots/Slot" + std::to_string(k) + "/" + name));
    EXPECT_EQ(groups.back().size(), 7u) << "row " << k;
  }
  std::vector<Box> rows;
  for (int k = 0; k < 4; ++k) Add(rows, s.Find(popup + "Slots/Slot" + std::to_string(k)));
  groups.push_back(rows);
  for (const std::vector<Box>& g : groups)
    for (std::size_t i = 0; i < g.size(); ++i) {
      EXPECT_TRUE(g[i].x0 >= panel[0].x0 - 0.5f && g[i].x1 <= panel[0].x1 + 0.5f && g[i].y0 >= panel[0].y0 - 0.5f &&
                  g[i].y1 <= panel[0].y1 + 0.5f)
          << g[i].name << " outside the panel";
      for (std::size_t j = i + 1; j < g.size(); ++j)
        EXPECT_TRUE(Apart(g[i], g[j])) << g[i].name << " and " << g[j].name;
    }
}

// Four tests on four shapes give sixteen runs: 4:3, 16:9, 21:9 (2520 / 1080 is about 2.33) and a
// window taller than it is wide.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutFit,
                         ::testing::Values(ScreenCase{"800x600", 800, 600}, ScreenCase{"1280x720", 1280, 720},
                                           ScreenCase{"2520x1080", 2520, 1080}, ScreenCase{"700x900", 700, 900}),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });

}  // namespace
