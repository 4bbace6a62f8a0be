#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// Screen centre of an element's drawn rectangle.
Vec2 Centre(UiScene& s, GameObject* o) {
  auto q = s.DrawnQuad(o);
  return {(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2};
}

TEST(LayoutGroups, ColumnsRowsAndGridsPlaceChildrenInSiblingOrder) {
  UiScene s;  // 1920 x 1080: canvas units are pixels
  GameObject* list = s.Element("List", nullptr, AnchorPreset::BottomLeft, {100, 100}, {400, 600});
  s.Rect(list).SetPivot({0, 0});  // spans x 100..500, y 100..700
  auto* g = list->AddComponent<LayoutGroup>();
  g->paddingLeft = 10;
  g->paddingTop = 20;
  g->spacing = {5, 5};
  GameObject* a = s.Element("A", list, AnchorPreset::MiddleCenter, {0, 0}, {100, 50});
  GameObject* b = s.Element("B", list, AnchorPreset::MiddleCenter, {0, 0}, {200, 30});
  GameObject* hidden = s.Element("Hidden", list, AnchorPreset::MiddleCenter, {0, 0}, {10, 10});
  hidden->SetActive(false);
  GameObject* c = s.Element("C", list, AnchorPreset::MiddleCenter, {0, 0}, {100, 50});
  s.Frame();
  EXPECT_EQ(Centre(s, a), (Vec2{160, 655}));  // 10 in, 20 down, 50 tall
  EXPECT_EQ(Centre(s, b), (Vec2{210, 610}));  // below a and the spacing
  EXPECT_EQ(Centre(s, c), (Vec2{160, 565}));  // the inactive one takes no place

  g->direction = LayoutDirection::Horizontal;
  s.Frame();
  EXPECT_EQ(Centre(s, a), (Vec2{160, 655}));
  EXPECT_EQ(Centre(s, b), (Vec2{315, 665}));
  EXPECT_EQ(Centre(s, c), (Vec2{470, 655}));

  g->direction = LayoutDirection::Grid;
  g->cellSize = {120, 80};
  g->constraintCount = 0;  // as many columns as fit: (390 + 5) / 125 = 3
  g->childAlignment = TextAnchor::UpperCenter;
  hidden->SetActive(true);
  s.Frame();
  // Three columns of 120 with 5 between: a block of 370 centred in the 390 inside the padding.
  EXPECT_EQ(Centre(s, a), (Vec2{180, 640}));
  EXPECT_EQ(Centre(s, b), (Vec2{305, 640}));
  EXPECT_EQ(Centre(s, hidden), (Vec2{430, 640}));
  EXPECT_EQ(Centre(s, c), (Vec2{180, 555}));
  EXPECT_EQ(s.Rect(c).sizeDelta(), (Vec2{120, 80}));

  g->balanceRows = true;  // the two rows the four need, two in each: a block of 245, centred
  s.Frame();
  EXPECT_EQ(Centre(s, a), (Vec2{242.5f, 640}));
  EXPECT_EQ(Centre(s, b), (Vec2{367.5f, 640}));
  EXPECT_EQ(Centre(s, hidden), (Vec2{242.5f, 555}));
  EXPECT_EQ(Centre(s, c), (Vec2{367.5f, 555}));
  hidden->SetActive(false);  // three fit in one row: nothing to balance
  s.Frame();
  EXPECT_EQ(Centre(s, c), (Vec2{430, 640}));
}

TEST(LayoutGroups, FitContentSizesTheListToItsRows) {
  UiScene s;
  GameObject* list = s.Element("List", nullptr, AnchorPreset::TopLeft, {0, 0}, {300, 10});
  auto* g = list->AddComponent<LayoutGroup>();
  g->fitContent = true;
  g->paddingTop = g->paddingBottom = 8;
  g->spacing = {0, 4};
  for (int i = 0; i < 5; ++i) s.Element("Row", list, AnchorPreset::MiddleCenter, {0, 0}, {300, 40});
  s.Frame();
  EXPECT_FLOAT_EQ(s.Rect(list).rect().height, 8 + 5 * 40 + 4 * 4 + 8);
  // A row press lands on the row drawn there: the last row's centre.
  GameObject* last = &list->transform().GetChild(4)->gameObject();
  Vec2 c = Centre(s, last);
  EXPECT_EQ(s.ui.RaycastTop(c), last);
  EXPECT_FLOAT_EQ(c.y, 1080 - 8 - 4 * 44 - 20);
}

}  // namespace
