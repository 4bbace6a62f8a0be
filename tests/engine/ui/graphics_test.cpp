/*
 * Checks what images and buttons put on the screen: the cut of a partly filled image, alpha
 * multiplied through nested groups, native sprite sizes and the tint of a button's state. Geometry
 * and colours are read from the drawn quads and the draw list, while sizes and tints are read from
 * the components. A quad's corners start at the lower left and go on to the lower right, which the
 * index arithmetic here relies on.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiScene;

namespace {

TEST(InterfaceGraphics, AFilledImageDrawsItsShareFromItsOrigin) {
  struct Case {
    FillOrigin origin;
    float amount;
    float x0, x1;  // screen pixels of an image spanning 500..900
    bool drawn;
  };
  // The bar is 400 wide, so 0.3 is 120 pixels: 500 to 620 from the left, or 780 to 900 from the
  // right. An amount of 2 is clamped to the full width, and 0 draws no quad.
  for (Case c : {Case{FillOrigin::Left, 0.3f, 500, 620, true}, Case{FillOrigin::Right, 0.3f, 780, 900, true},
                 Case{FillOrigin::Left, 1.0f, 500, 900, true}, Case{FillOrigin::Left, 2.0f, 500, 900, true},
                 Case{FillOrigin::Left, 0.0f, 0, 0, false}}) {
    UiScene s;
    GameObject* bar = s.Element("Bar", nullptr, AnchorPreset::BottomLeft, {500, 100}, {400, 50});
    s.Rect(bar).SetPivot({0, 0});
    auto* img = bar->GetComponent<Image>();
    auto tex = Texture2D::Create(40, 10);
    img->sprite = Sprite::Create(tex, 100.0f);
    img->type = ImageType::Filled;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    auto q = s.DrawnQuad(bar);
    if (!c.drawn) {
      EXPECT_EQ(q[0], (Vec2{})) << "nothing drawn at 0";
      continue;
    }
    EXPECT_NEAR(q[0].x, c.x0, 0.01f);
    EXPECT_NEAR(q[1].x, c.x1, 0.01f);
    EXPECT_NEAR(q[2].y - q[1].y, 50, 0.01f);
    // The texture is cut at the same place.
    engine::DrawList list;
    s.ui.Draw(list);
    // The bar is the one thing drawn, so its lower corners are vertices 0 and 1. Their u distance
    // must equal the filled share, or the texture would be squeezed instead of cut.
    float u0 = list.vertices()[0].uv.x, u1 = list.vertices()[1].uv.x;
    EXPECT_NEAR(u1 - u0, std::min(c.amount, 1.0f), 1e-5f);
  }
}

TEST(InterfaceGraphics, GroupAlphaMultipliesDownTheTreeAndNativeSizeFollowsTheSprite) {
  UiScene s;
  GameObject* panel = s.Element("Panel", nullptr, AnchorPreset::MiddleCenter, {0, 0}, {10, 10});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = s.Element("Inner", panel, AnchorPreset::MiddleCenter, {0, 0}, {10, 10});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
  engine::DrawList list;
  s.ui.Draw(list);
  ASSERT_EQ(list.quadCount(), 2u);
  // With four vertices a quad, index 4 is the first one of Inner, drawn after its parent. Its
  // alpha is 0.5 * 0.5 * 0.8 = 0.2, converted to Color32 here too so that both sides round alike.
  EXPECT_EQ(list.vertices()[4].color.a, Color32::From({0, 0, 0, 0.2f}).a);
  // Native size: the sprite's pixels at 100 per unit map one to one; at 50 per unit, doubled.
  auto tex = Texture2D::Create(64, 32);
  Image* img = inner->GetComponent<Image>();
  img->sprite = Sprite::Create(tex, 100.0f);
  img->SetNativeSize();
  EXPECT_EQ(s.Rect(inner).sizeDelta(), (Vec2{64, 32}));
  img->sprite = Sprite::Create(tex, 50.0f);
  img->SetNativeSize();
  // 64 pixels * 100 / 50 = 128, and likewise 32 becomes 64.
  EXPECT_EQ(s.Rect(inner).sizeDelta(), (Vec2{128, 64}));
}

// The tint is brought up to date by a frame, so each change of state is followed by Frame() before
// stateTint is read.
TEST(InterfaceGraphics, ButtonsTintTheirGraphicForTheirState) {
  UiScene s;
  GameObject* b = s.Element("B", nullptr, AnchorPreset::MiddleCenter, {0, 0}, {100, 100});
  auto* button = b->AddComponent<Button>();
  Image* img = b->GetComponent<Image>();
  s.Frame();
  EXPECT_EQ(img->stateTint, button->normalColor);
  auto f = s.script.Down({960, 540});
  s.Frame();
  EXPECT_EQ(img->stateTint, button->pressedColor);
  s.script.Up(f);
  s.Frame();
  EXPECT_EQ(img->stateTint, button->normalColor);
  button->interactable = false;
  s.Frame();
  EXPECT_EQ(img->stateTint, button->disabledColor);
  EXPECT_EQ(img->color, Color::White());  // the colour itself is left for tweens
}

}  // namespace
