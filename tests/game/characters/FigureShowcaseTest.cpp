// The three figures side by side on the shipped map, drawn, before and after some hits. With
// RY_FIGURE_SHOTS set to a folder the frames are drawn in a window (run under xvfb-run with a
// real video driver) and saved there as figures-standing.png, figures-hit.png and
// figures-elements.png (lightning, fire, frost); otherwise a
// headless software renderer draws them and the test reads the frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "characters/Pixel2DCaculate.h"
#include "common/temp_dir.h"
#include "engine/render/camera.h"
#include "game/characters/FigureStage.h"

namespace figures_test {
namespace {

constexpr int kWidth = 960, kHeight = 540;

engine::RenderOptions Options(bool window) {
  engine::RenderOptions o;
  o.backend = window ? engine::RenderBackend::Window : engine::RenderBackend::Offscreen;
  o.width = kWidth;
  o.height = kHeight;
  o.resizable = false;
  o.highDpi = false;
  o.title = "Ragdoll Yard: figures";
  return o;
}

// Pixels that differ between two frames inside the screen box around a world point.
int Changed(const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b, engine::Vec2 screen,
            int half) {
  int n = 0;
  const auto h = static_cast<float>(half);
  for (int y = static_cast<int>(screen.y) - half; static_cast<float>(y) < screen.y + h; ++y)
    for (int x = static_cast<int>(screen.x) - half; static_cast<float>(x) < screen.x + h; ++x) {
      if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
      const std::size_t i = static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x);
      n += !(a[i] == b[i]);
    }
  return n;
}

TEST(FigureShowcase, ThreeFiguresStandSideBySideAndShowTheirWounds) {
  const char* shots = std::getenv("RY_FIGURE_SHOTS");
  testing_support::TempDir scratch;
  const std::string dir = shots && *shots ? std::string(shots) : scratch.str();
  FigureStage stage(Options(shots && *shots));
  engine::RenderSystem* render = engine::RenderSystem::Of(stage.ctx);
  game::CharacterControl* figures[] = {stage.Spawn(game::PoolName::Character, -2, 0.5f),
                                       stage.Spawn(game::PoolName::Zombie, 0, 0.5f),
                                       stage.Spawn(game::PoolName::Robot, 2, 0.5f)};
  stage.Run(2.5f);
  for (auto* f : figures) ASSERT_TRUE(FigureStage::Standing(f, 5)) << f->gameObject().name();

  ASSERT_TRUE(render->CaptureScreenshot(dir + "/figures-standing.png"));
  stage.ctx.Step(1.0f / 60);
  std::vector<engine::Color32> before, after;
  int w = 0, h = 0;
  ASSERT_TRUE(render->ReadFrame(before, w, h));
  ASSERT_EQ(w, kWidth);

  // Shots from the right at head, chest, thigh and forearm.
  struct Hit {
    const char* part;
    engine::Vec2 offset;
    float damage, force;
  } hits[] = {{"head", {0.12f, 0.06f}, 12, 0},
              {"body-1", {0.2f, 0.04f}, 14, 10},
              {"upper-leg-R", {0.03f, 0.1f}, 12, 0},
              {"lower-arm-L", {0, 0.1f}, 14, 0}};
  for (auto* f : figures)
    for (const Hit& hit : hits) {
      game::CharacterPart* p = FigureStage::Part(f, hit.part);
      const engine::Vec3 at = p->transform().position() + engine::Vec3{hit.offset.x, hit.offset.y, 0};
      p->CaculateDamage(hit.damage, {-1, 0, 0}, at, hit.force);
      p->CaculateEffect({-1, 0, 0});
    }
  stage.Run(0.25f);
  ASSERT_TRUE(render->CaptureScreenshot(dir + "/figures-hit.png"));
  stage.ctx.Step(1.0f / 60);
  ASSERT_TRUE(render->ReadFrame(after, w, h));

  engine::Camera* cam = engine::Camera::main();
  for (auto* f : figures) {
    SCOPED_TRACE(f->gameObject().name());
    EXPECT_EQ(f->UtilityState, game::UtilityState::Normal) << "wounded, not dead";
    engine::Vec3 s = cam->WorldToScreenPoint(FigureStage::Part(f, "body-1")->transform().position());
    EXPECT_GT(Changed(before, after, {s.x, s.y}, 60), 200) << "wounds and blood show on screen";
  }

  // The elements: lightning through the human, fire on the zombie's arm, frost on the robot.
  game::CharacterControl* human = figures[0];
  for (auto& p : human->characterParts) {
    p->AddPower(game::PowerType::Lighting, 1);
    p->LightingEffect();
  }
  FigureStage::Part(figures[1], "upper-arm-R")->AddPower(game::PowerType::Fire, 1);
  FigureStage::Part(figures[2], "body-1")->AddPower(game::PowerType::Ice, 0);
  FigureStage::Part(figures[2], "upper-leg-L")->AddPower(game::PowerType::Ice, 0);
  stage.Run(0.2f);
  EXPECT_TRUE(FigureStage::Part(human, "head")->transform().Find("skeleton")->gameObject().activeSelf());
  ASSERT_TRUE(render->CaptureScreenshot(dir + "/figures-elements.png"));
  stage.ctx.Step(1.0f / 60);
  if (shots && *shots) std::printf("screenshots in %s\n", dir.c_str());
}

}  // namespace
}  // namespace figures_test
