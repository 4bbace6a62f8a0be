#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tweens.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiScene;

namespace {

struct PresetCase {
  AnchorPreset preset;
  const char* name;
  // Expected drawn rectangle on a 1280 x 720 screen (canvas scale 2/3) for an element of
  // 300 x 150 canvas units at anchored position (30, -60): x0, y0, x1, y1 in screen pixels.
  float x0, y0, x1, y1;
};

// The parent is the whole canvas: 1920 x 1080 canvas units. Pinned presets put the pivot (the
// preset's own point) at the anchor plus the offset; stretched ones span the parent on one axis
// with the size delta as extra size.
const PresetCase kPresets[] = {
    {AnchorPreset::TopLeft, "top left", 20, 580, 220, 680},
    {AnchorPreset::TopCenter, "top center", 560, 580, 760, 680},
    {AnchorPreset::TopRight, "top right", 1100, 580, 1300, 680},
    {AnchorPreset::MiddleLeft, "middle left", 20, 270, 220, 370},
    {AnchorPreset::MiddleCenter, "middle center", 560, 270, 760, 370},
    {AnchorPreset::MiddleRight, "middle right", 1100, 270, 1300, 370},
    {AnchorPreset::BottomLeft, "bottom left", 20, -40, 220, 60},
    {AnchorPreset::BottomCenter, "bottom center", 560, -40, 760, 60},
    {AnchorPreset::BottomRight, "bottom right", 1100, -40, 1300, 60},
    {AnchorPreset::StretchTop, "stretch top", -80, 580, 1400, 680},
    {AnchorPreset::StretchMiddle, "stretch middle", -80, 270, 1400, 370},
    {AnchorPreset::StretchBottom, "stretch bottom", -80, -40, 1400, 60},
    {AnchorPreset::StretchLeft, "stretch left", 20, -90, 220, 730},
    {AnchorPreset::StretchCenter, "stretch center", 560, -90, 760, 730},
    {AnchorPreset::StretchRight, "stretch right", 1100, -90, 1300, 730},
    {AnchorPreset::StretchAll, "stretch all", -80, -90, 1400, 730},
};

TEST(RectTransformLayout, EveryAnchorPresetHitTestsWhereItIsDrawn) {
  for (const PresetCase& c : kPresets) {
    UiScene s(1280, 720);
    GameObject* e = s.Element("E", nullptr, c.preset, {30, -60}, {300, 150});
    auto q = s.DrawnQuad(e);
    float minX = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), maxX = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float minY = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), maxY = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    EXPECT_NEAR(minX, c.x0, 0.01f) << c.name;
    EXPECT_NEAR(minY, c.y0, 0.01f) << c.name;
    EXPECT_NEAR(maxX, c.x1, 0.01f) << c.name;
    EXPECT_NEAR(maxY, c.y1, 0.01f) << c.name;
    // Inside the drawn quad it is hit, just outside each edge it is not.
    Vec2 mid{(minX + maxX) / 2, (minY + maxY) / 2};
    EXPECT_EQ(s.ui.RaycastTop(mid), e) << c.name;
    EXPECT_EQ(s.ui.RaycastTop({minX + 1, minY + 1}), e) << c.name;
    EXPECT_EQ(s.ui.RaycastTop({maxX - 1, maxY - 1}), e) << c.name;
    for (Vec2 out : {Vec2{minX - 1, mid.y}, Vec2{maxX + 1, mid.y}, Vec2{mid.x, minY - 1}, Vec2{mid.x, maxY + 1}})
      EXPECT_EQ(s.ui.RaycastTop(out), nullptr) << c.name << " at " << out.x << "," << out.y;
  }
}

TEST(RectTransformLayout, TurnedScaledAndNestedElementsHitWhereTheyAreDrawn) {
  UiScene s;
  GameObject* panel = s.Element("Panel", nullptr, AnchorPreset::BottomLeft, {400, 300}, {400, 200});
  s.Rect(panel).SetPivot({0, 0});
  GameObject* child = s.Element("Child", panel, AnchorPreset::TopRight, {-50, -25}, {100, 50});
  s.Rect(child).SetPivot({0.5f, 0.5f});
  // The child's centre sits 50, 25 in from the panel's top-right corner: (750, 475).
  auto q = s.DrawnQuad(child);
  EXPECT_NEAR((q[0].x + q[2].x) / 2, 750, 0.01f);
  EXPECT_NEAR((q[0].y + q[2].y) / 2, 475, 0.01f);
  // Turn the panel a quarter about its pivot (its bottom-left corner at 400, 300) and double it.
  panel->transform().SetLocalRotation(90);
  panel->transform().SetLocalScale({2, 2, 1});
  q = s.DrawnQuad(child);
  Vec2 c{(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2};
  EXPECT_NEAR(c.x, 400 - 2 * 175, 0.01f);
  EXPECT_NEAR(c.y, 300 + 2 * 350, 0.01f);
  EXPECT_EQ(s.ui.RaycastTop(c), child);
  EXPECT_EQ(s.ui.RaycastTop({c.x + 49, c.y + 99}), child);  // turned: 100 wide along y, doubled
  EXPECT_EQ(s.ui.RaycastTop({c.x + 60, c.y}), panel);       // beyond the child's 50 x 2 half-height
  EXPECT_EQ(s.ui.RaycastTop({c.x, c.y + 110}), nullptr);    // past the panel's top edge
}

TEST(RectTransformLayout, TheCanvasScaleBlendsWidthAndHeightOnALogScale) {
  Canvas c;
  EXPECT_FLOAT_EQ(c.ScaleFactorFor(1920, 1080), 1.0f);
  EXPECT_NEAR(c.ScaleFactorFor(1280, 720), 2.0f / 3, 1e-6f);
  EXPECT_NEAR(c.ScaleFactorFor(3840, 2160), 2.0f, 1e-6f);
  EXPECT_NEAR(c.ScaleFactorFor(1920, 1440), std::sqrt(4.0f / 3), 1e-5f);  // 4:3, half way
  c.matchWidthOrHeight = 0;
  EXPECT_NEAR(c.ScaleFactorFor(1920, 1440), 1.0f, 1e-6f);
  c.matchWidthOrHeight = 1;
  EXPECT_NEAR(c.ScaleFactorFor(1920, 1440), 4.0f / 3, 1e-6f);
}

TEST(RectTransformLayout, AResizedScreenMovesAnchoredElements) {
  UiScene s(1920, 1080);
  GameObject* e = s.Element("E", nullptr, AnchorPreset::TopRight, {-100, -100}, {100, 100});
  s.Frame();
  EXPECT_EQ(s.ui.RaycastTop({1820, 980}), e);
  s.render.SetScreenSize(1080, 1920);  // turned to portrait: canvas scale sqrt(0.5625 * 1.7778) = 1
  s.Frame();
  EXPECT_EQ(s.ui.RaycastTop({1820, 980}), nullptr);
  EXPECT_EQ(s.ui.RaycastTop({980, 1820}), e);
}

TEST(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition) {
  UiScene s;
  GameObject* e = s.Element("E", nullptr, AnchorPreset::MiddleCenter, {0, 0}, {100, 100});
  s.Frame();
  EXPECT_EQ(e->transform().position(), (Vec3{960, 540, 0}));  // world space is screen pixels
  e->transform().SetPosition({1000, 500, 0});
  EXPECT_EQ(s.Rect(e).anchoredPosition(), (Vec2{40, -40}));
  s.Frame();
  EXPECT_EQ(s.ui.RaycastTop({1000, 500}), e);
  s.Rect(e).SetAnchoredPosition({-300, 0});
  EXPECT_EQ(e->transform().position(), (Vec3{660, 540, 0}));
}

TEST(RectTransformLayout, InterfaceTweensSlidePanelsWhilePausedAndHitTestsFollow) {
  UiScene s;
  GameObject* panel = s.Element("Panel", nullptr, AnchorPreset::MiddleLeft, {0, 0}, {200, 200});
  s.Rect(panel).SetPivot({0, 0.5f});
  s.ctx.time().timeScale = 0;  // paused
  TweenHandle h = tween::AnchorPosX(s.Rect(panel), 600, 0.3f);
  for (int i = 0; i < 20; ++i) s.Frame();
  EXPECT_TRUE(h.IsComplete());
  EXPECT_FLOAT_EQ(s.Rect(panel).anchoredPosition().x, 600);
  EXPECT_EQ(s.ui.RaycastTop({700, 540}), panel);
  EXPECT_EQ(s.ui.RaycastTop({100, 540}), nullptr);
  // A world object's tween stays paused.
  GameObject* body = GameObject::Create("Body");
  tween::MoveX(body->transform(), 5, 0.3f);
  for (int i = 0; i < 20; ++i) s.Frame();
  EXPECT_EQ(body->transform().position().x, 0);
}

}  // namespace
