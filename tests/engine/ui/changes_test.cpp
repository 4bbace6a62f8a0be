// The interface lays out and draws only what changed: these check that every kind of change
// still reaches the screen at the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// The drawn quad's lower-left and upper-right corners (all zero when it is not drawn).
Rect Drawn(UiScene& s, GameObject* o) {
  auto q = s.DrawnQuad(o);
  float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
  float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(InterfaceChanges, AMovedOrReorderedElementIsLaidOutAtTheNextFrame) {
  UiScene s;  // 1920 x 1080: canvas units are pixels
  GameObject* small = s.Element("Small", nullptr, AnchorPreset::BottomLeft, {100, 100}, {200, 100});
  GameObject* big = s.Element("Big", nullptr, AnchorPreset::BottomLeft, {1000, 100}, {600, 400});
  s.Rect(small).SetPivot({0, 0});
  s.Rect(big).SetPivot({0, 0});
  GameObject* fill = s.Element("Fill", small, AnchorPreset::StretchAll, {0, 0}, {0, 0});
  s.Frame();
  EXPECT_EQ(Drawn(s, fill), (Rect{100, 100, 200, 100}));

  // Under another parent, the stretched element spans that one.
  fill->transform().SetParent(&big->transform(), false);
  s.Frame();
  EXPECT_EQ(Drawn(s, fill), (Rect{1000, 100, 600, 400}));

  // A column's children change places when their order changes, and close up when one leaves.
  GameObject* list = s.Element("List", nullptr, AnchorPreset::TopLeft, {0, 0}, {300, 300});
  s.Rect(list).SetPivot({0, 1});
  list->AddComponent<LayoutGroup>();
  GameObject* a = s.Element("A", list, AnchorPreset::MiddleCenter, {0, 0}, {100, 50});
  GameObject* b = s.Element("B", list, AnchorPreset::MiddleCenter, {0, 0}, {100, 50});
  GameObject* c = s.Element("C", list, AnchorPreset::MiddleCenter, {0, 0}, {100, 50});
  s.Frame();
  EXPECT_EQ(Drawn(s, a).y, 1030);
  b->transform().SetAsFirstSibling();
  s.Frame();
  EXPECT_EQ(Drawn(s, b).y, 1030);
  EXPECT_EQ(Drawn(s, a).y, 980);
  a->SetActive(false);
  s.Frame();
  EXPECT_EQ(Drawn(s, c).y, 980);
}

TEST(InterfaceChanges, WhatSlidesOffTheScreenIsLeftOutAndComesBackWhenItSlidesIn) {
  UiScene s;
  GameObject* panel = s.Element("Panel", nullptr, AnchorPreset::BottomLeft, {100, 100}, {300, 200});
  s.Rect(panel).SetPivot({0, 0});
  GameObject* button = s.Element("Button", panel, AnchorPreset::MiddleCenter, {0, 0}, {100, 50});
  s.Frame();
  EXPECT_EQ(Drawn(s, button), (Rect{200, 175, 100, 50}));

  tween::LocalMoveY(panel->transform(), -1000, 0.2f);  // the panel slides down, off the screen
  for (int i = 0; i < 20; ++i) s.Frame();
  EXPECT_EQ(Drawn(s, panel), Rect{});
  EXPECT_EQ(Drawn(s, button), Rect{});
  EXPECT_EQ(s.ui.RaycastTop({250, 200}), nullptr);

  tween::LocalMoveY(panel->transform(), -240, 0.2f);  // and back up, higher than it was
  for (int i = 0; i < 20; ++i) s.Frame();
  EXPECT_EQ(Drawn(s, button), (Rect{200, 375, 100, 50}));
  EXPECT_EQ(s.ui.RaycastTop({250, 400}), button);
}

// Everything a draw of the interface appends, comparable.
struct Drawing {
  std::vector<float> vertices;  // position, colour and uv of each vertex
  std::vector<std::uint32_t> indices;
  std::vector<const Texture2D*> textures;  // one a batch
  bool operator==(const Drawing&) const = default;
};
Drawing Draw(UiScene& s) {
  DrawList list;
  s.ui.Draw(list);
  Drawing d;
  for (const Vertex& v : list.vertices())
    d.vertices.insert(d.vertices.end(),
                      {v.position.x, v.position.y, static_cast<float>(v.color.r), static_cast<float>(v.color.g),
                       static_cast<float>(v.color.b), static_cast<float>(v.color.a), v.uv.x, v.uv.y});
  d.indices.assign(list.indices().begin(), list.indices().end());
  for (const DrawBatch& b : list.batches()) d.textures.push_back(b.texture);
  return d;
}

TEST(InterfaceChanges, AnInterfaceAtRestDrawsWhatItDrewAndEveryChangeShows) {
  UiScene s;
  GameObject* panel = s.Element("Panel", nullptr, AnchorPreset::MiddleCenter, {0, 0}, {600, 400});
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* bar = s.Element("Bar", panel, AnchorPreset::TopCenter, {0, -40}, {400, 40});
  Image* fill = bar->GetComponent<Image>();
  fill->type = ImageType::Filled;
  fill->fillAmount = 0.5f;
  GameObject* button = s.Element("Button", panel, AnchorPreset::MiddleCenter, {0, 0}, {200, 80});
  button->AddComponent<Button>();
  GameObject* labelObject = GameObject::Create("Label", &button->transform());
  labelObject->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
  auto* label = labelObject->AddComponent<Text>();
  label->text = "Play";
  GameObject* hidden = s.Element("Hidden", panel, AnchorPreset::BottomCenter, {0, 40}, {100, 40});
  hidden->SetActive(false);
  s.Frame();

  const Drawing first = Draw(s);
  EXPECT_EQ(Draw(s), first);  // drawn again from what it drew: the same to the vertex

  struct Change {
    const char* what;
    std::function<void()> make;
  } const changes[] = {
      {"a colour",
       [&] {
         panel->GetComponent<Image>()->color = {1, 0, 0, 1};
       }},
      {"a bar's fill", [&] { fill->fillAmount = 0.75f; }},
      {"a text", [&] { label->text = "Stop"; }},
      {"a group's alpha", [&] { group->alpha = 0.5f; }},
      {"a button locked", [&] { button->GetComponent<Button>()->interactable = false; }},
      {"an element shown", [&] { hidden->SetActive(true); }},
      {"an element turned", [&] { button->transform().SetLocalRotation(15); }},
      {"a moved panel",
       [&] {
         panel->transform().SetLocalPosition({50, 20, 0});
       }},
      {"the screen turned", [&] { s.render.SetScreenSize(1080, 1920); }},
  };
  for (const Change& c : changes) {
    const Drawing before = Draw(s);
    c.make();
    s.Frame();
    const Drawing after = Draw(s);
    EXPECT_NE(after, before) << c.what;
    EXPECT_EQ(Draw(s), after) << c.what;
  }
}

}  // namespace
