#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// Stand-ins with the shapes of the engine's components that tweens reach by member.
struct FakeCamera : Component {
  float orthographicSize = 5.0f;
};
struct FakeImage : Component {
  Color color = Color::White();
  float fillAmount = 0;
};
struct FakeGroup : Component {
  float alpha = 1;
};
struct FakeRect : Component {
  Vec2 anchoredPosition() const { return pos; }
  void SetAnchoredPosition(Vec2 p) {
    pos = p;
    ++writes;
  }
  Vec2 pos{};
  int writes = 0;
};

TEST(TweenShortcuts, ReachTheirMembersAndAreKeyedByTheComponent) {
  Context ctx;
  TweenSystem::Install(ctx);
  GameObject* o = GameObject::Create("UI");
  auto* cam = o->AddComponent<FakeCamera>();
  auto* img = o->AddComponent<FakeImage>();
  auto* group = o->AddComponent<FakeGroup>();
  auto* rect = o->AddComponent<FakeRect>();
  rect->pos = {0, -1200};

  tween::OrthoSize(*cam, 5.5f, 1.0f).SetEase(Ease::Linear);
  tween::Color(*img, Color{0, 0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  tween::Fill(*img, 1.0f, 1.0f).SetEase(Ease::Linear);
  tween::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
  tween::AnchorPosY(*rect, 0.0f, 1.0f).SetEase(Ease::Linear);
  tween::AnchorPosX(*rect, 600.0f, 1.0f).SetEase(Ease::Linear);
  ctx.Step(0.5f / 2);
  ctx.Step(0.5f / 2);
  EXPECT_NEAR(cam->orthographicSize, 5.25f, 1e-4f);
  EXPECT_NEAR(img->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(img->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(img->fillAmount, 0.5f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  // Two tweens of one rect on different axes do not undo each other.
  EXPECT_NEAR(rect->pos.y, -600.0f, 1e-2f);
  EXPECT_NEAR(rect->pos.x, 300.0f, 1e-2f);

  EXPECT_EQ(tween::Kill(*img), 2);  // colour and fill, not the camera's on the same object
  EXPECT_TRUE(tween::IsTweening(*cam));
  // Anchored tweens belong to the element's transform, as its own layout.
  EXPECT_TRUE(tween::IsTweening(o->transform()));
  EXPECT_TRUE(tween::IsTweening(*rect));
  ctx.RunFrames(4, 0.25f);
  EXPECT_NEAR(img->fillAmount, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.5f);
  EXPECT_FLOAT_EQ(rect->pos.x, 600.0f);
  EXPECT_FLOAT_EQ(rect->pos.y, 0.0f);

  // Killing the transform's tweens stops a slide of its anchored position where it is.
  tween::AnchorPosY(*rect, 100.0f, 1.0f).SetEase(Ease::Linear);
  tween::Scale(o->transform(), 2.0f, 1.0f);
  ctx.Step(0.25f);
  EXPECT_EQ(tween::Kill(o->transform()), 2);
  EXPECT_NEAR(rect->pos.y, 25.0f, 1e-3f);
  ctx.RunFrames(4, 0.25f);
  EXPECT_NEAR(rect->pos.y, 25.0f, 1e-3f);
  tween::AnchorPosX(*rect, 0.0f, 1.0f);
  EXPECT_EQ(tween::Kill(*rect), 1);
}

TEST(TweenShortcuts, FadeFallsBackToTheColoursAlpha) {
  Context ctx;
  TweenSystem::Install(ctx);
  auto* img = GameObject::Create("I")->AddComponent<FakeImage>();
  tween::Fade(*img, 0.0f, 0.5f);
  ctx.RunFrames(3, 0.25f);
  EXPECT_EQ(img->color, (Color{1, 1, 1, 0}));
}

TEST(TweenShortcuts, APlainFloatReportsEveryStep) {
  Context ctx;
  TweenSystem::Install(ctx);
  std::vector<float> seen;
  tween::Float(0.2f, 1.0f, 0.3f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  ctx.RunFrames(4, 0.1f);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 0.2f + 0.8f / 3, 1e-4f);
  EXPECT_FLOAT_EQ(seen[2], 1.0f);
}

}  // namespace
