// The play camera on screens of every shape phones have, on the shipped play scene: the yard's
// walls and the ground on screen, the ground strip and the figures' feet above the banner.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/AdBannerSize.h"
#include "characters/CharacterPart.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "input/BlockManager.h"
#include "input/CameraHandle.h"
#include "input/PlayView.h"
#include "objects/ObjectCore.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"
#include "ui/CanvasManager.h"

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

const ScreenCase kScreens[] = {{"1280x720", 1280, 720}, {"800x600", 800, 600},     {"2400x1080", 2400, 1080},
                               {"1024x768", 1024, 768}, {"2340x1080", 2340, 1080}, {"2560x1080", 2560, 1080}};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

stage::StageOptions On(const ScreenCase& c) {
  stage::StageOptions o;
  o.render = {engine::RenderBackend::Null, c.width, c.height};
  return o;
}

// Ten figures across the yard after the play button, each standing where a tap would put it.
class PlayView : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void Play(stage::Stage& s) {
    ASSERT_EQ(s.error(), "");
    s.Get<game::CanvasManager>()->StartGame();
    s.Get<game::CameraHandle>()->OnGameScene();  // as the game manager does (it is off on the stage)
    s.Run(1);                                    // the zoom has ended
  }
  // Every body part of every listed figure, in screen pixels.
  static std::vector<std::pair<std::string, engine::Vec2>> PartsOnScreen(stage::Stage& s) {
    std::vector<std::pair<std::string, engine::Vec2>> out;
    for (const auto& ref : s.Get<game::SpawnSystem>()->lstObject)
      if (engine::GameObject* go = ref.Get())
        for (auto* p : go->GetComponentsInChildren<game::CharacterPart>())
          out.push_back({p->gameObject().name(), s.Screen(p->GetPosition())});
    return out;
  }
};

TEST_P(PlayView, TheWallsAndTheGroundAreOnScreenAndTheFeetAboveTheBanner) {
  const ScreenCase& c = GetParam();
  stage::Stage s(On(c));
  Play(s);
  auto* blocks = s.Get<game::BlockManager>();
  const float ground = blocks->GetYMin() - blocks->offSet;
  // The ground strip under the surface ends on the banner's strip; the surface is above it.
  EXPECT_NEAR(s.Screen({0, ground - game::kGroundStrip}).y, game::kBannerMaxHeightPx, 0.5f);
  EXPECT_GT(s.Screen({0, ground}).y, game::kBannerMaxHeightPx + 20);
  // The walls' faces are on screen, and at its edges unless the screen is narrower than the
  // yard is wide at the play zoom (then there is more sky).
  const float left = s.Screen({blocks->GetXMin() - blocks->offSet, 0}).x;
  const float right = s.Screen({blocks->GetXMax() + blocks->offSet, 0}).x;
  EXPECT_NEAR(left, 0, 0.5f);
  EXPECT_NEAR(right, static_cast<float>(c.width), 0.5f);
  EXPECT_GE(s.camera()->orthographicSize, game::kPlayViewSize - 1e-4f);

  // Ten figures placed across the yard stand on screen with their feet above the banner.
  auto* spawner = s.Get<game::SpawnSystem>();
  for (int i = 0; i < 9; ++i) {
    const float x = blocks->GetXMin() + (blocks->GetXMax() - blocks->GetXMin()) * static_cast<float>(i) / 8;
    ASSERT_NE(spawner->SpawnWithId({x, ground + 1.3f, 0}, game::PoolName::Character), nullptr);
  }
  s.Run(2);
  ASSERT_EQ(spawner->NumberOfCharacter, 10);
  for (const auto& [name, at] : PartsOnScreen(s)) {
    EXPECT_GE(at.x, 0) << name;
    EXPECT_LE(at.x, static_cast<float>(c.width)) << name;
    EXPECT_GT(at.y, game::kBannerMaxHeightPx) << name << " above the banner";
    EXPECT_LT(at.y, static_cast<float>(c.height)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayView, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });

// A window made narrower or wider while playing is framed anew, the home screen too.
TEST(PlayViewResize, AResizedWindowIsFramedAnewAndTheHomeZoomKeepsItsRatio) {
  stage::Stage s(On(kScreens[0]));
  ASSERT_EQ(s.error(), "");
  s.Get<game::CanvasManager>()->StartGame();
  s.Get<game::CameraHandle>()->OnGameScene();
  s.Run(1);
  auto* render = engine::RenderSystem::Of(s.ctx);
  auto* blocks = s.Get<game::BlockManager>();
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.name);
    render->SetScreenSize(c.width, c.height);
    s.Step(2);
    EXPECT_NEAR(s.Screen({blocks->GetXMin() - blocks->offSet, 0}).x, 0, 0.5f);
    EXPECT_NEAR(s.Screen({blocks->GetXMax() + blocks->offSet, 0}).x, static_cast<float>(c.width), 0.5f);
    EXPECT_NEAR(s.Screen({0, blocks->GetYMin() - blocks->offSet - game::kGroundStrip}).y, game::kBannerMaxHeightPx,
                0.5f);
  }
  // Home: the closer view of the same shape, still with the ground on screen.
  s.Get<game::CameraHandle>()->OnMainScene();  // as the game manager asks when play ends
  s.Run(1);
  EXPECT_NEAR(s.camera()->orthographicSize / s.Get<game::CameraHandle>()->PlaySize(),
              game::kHomeViewSize / game::kPlayViewSize, 1e-3f);
}

}  // namespace
