// The game canvas of the shipped interface keeps its controls apart on every screen shape from
// a 4:3 tablet to a 21:9 phone, and on a tall window; a bottom panel, shown, covers none of them.
// The home screen's map cards fit beside its logo and play button on the same screens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "stage/Stage.h"
#include "ui/CanvasManager.h"

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

struct Box {
  std::string name;
  float x0, y0, x1, y1;
};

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
      ASSERT_NE(g, nullptr) << group;
      for (engine::Transform* t : g->transform().children())
        if (t->gameObject().GetComponent<engine::Button>()) Add(boxes, &t->gameObject());
    }
  }
  static bool Apart(const Box& a, const Box& b) { return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0; }
  static void ExpectOnScreen(const Box& a, const ScreenCase& c) {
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
    ASSERT_TRUE(s.Find(std::string("Canvas/GameUICanvas/") + shown)->activeInHierarchy()) << shown;
    Add(boxes, s.Find(std::string("Canvas/GameUICanvas/") + shown));
  }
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
  ASSERT_EQ(boxes.size(), 8u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    ExpectOnScreen(boxes[i], c);
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_TRUE(Apart(boxes[i], boxes[j])) << boxes[i].name << " and " << boxes[j].name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutFit,
                         ::testing::Values(ScreenCase{"800x600", 800, 600}, ScreenCase{"1280x720", 1280, 720},
                                           ScreenCase{"2520x1080", 2520, 1080}, ScreenCase{"700x900", 700, 900}),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });

}  // namespace
