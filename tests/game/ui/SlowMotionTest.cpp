// The speed button on the shipped game canvas: it steps the clock through 1, 0.5 and 0.25, the
// physics step follows so a slowed yard keeps stepping every real 20 ms, and pause and play
// keep the chosen speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/stage/Stage.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/CanvasManager.h"

namespace {

class SlowMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(scene.error(), "");
    cm = scene.Get<game::CanvasManager>();
    ASSERT_TRUE(cm);
    cm->StartGame();
    scene.Run(1);
  }
  void Press(const std::string& path) {
    engine::GameObject* go = scene.Find("Canvas/GameUICanvas/TopRight/" + path);
    ASSERT_TRUE(go) << path;
    go->GetComponent<engine::Button>()->Press();
  }
  std::string Shown() const {
    engine::GameObject* go = scene.Find("Canvas/GameUICanvas/TopRight/SpeedButton/Speed");
    return go ? go->GetComponent<engine::Text>()->text : "(no indicator)";
  }
  // Game seconds and physics steps over one real second.
  std::pair<double, int> OneRealSecond() {
    const double t0 = engine::Time::time();
    const double f0 = engine::Time::fixedTime();
    scene.Run(1);
    const double steps = (engine::Time::fixedTime() - f0) / engine::Time::fixedDeltaTime();
    return {engine::Time::time() - t0, static_cast<int>(std::lround(steps))};
  }

  stage::Stage scene;
  game::CanvasManager* cm = nullptr;
};

TEST_F(SlowMotion, EachPressStepsTheClockAndThePhysicsStepTogether) {
  EXPECT_EQ(Shown(), "1x");
  struct Case {
    float scale;
    const char* label;
  };
  const Case cases[] = {{0.5f, "0.5x"}, {0.25f, "0.25x"}, {1.0f, "1x"}, {0.5f, "0.5x"}};
  for (const Case& c : cases) {
    Press("SpeedButton");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f * c.scale);
    EXPECT_EQ(Shown(), c.label);
    auto [gameSeconds, steps] = OneRealSecond();
    EXPECT_NEAR(gameSeconds, c.scale, 0.02) << c.label;
    EXPECT_NEAR(steps, 50, 2) << c.label << ": as many physics steps a real second at every speed";
  }
}

TEST_F(SlowMotion, PauseStopsTheClockAndPlayComesBackToTheChosenSpeed) {
  Press("SpeedButton");  // 0.5
  Press("PauseButton");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  Press("SpeedButton");  // chosen while paused: 0.25, the clock stays stopped
  EXPECT_EQ(Shown(), "0.25x");
  auto [paused, steps] = OneRealSecond();
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(steps, 0);
  Press("PlayButton");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.005f);

  Press("ResetButton");
  scene.Run(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Shown(), "1x") << "a fresh game runs at full speed";
}

}  // namespace
