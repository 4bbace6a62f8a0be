// The frame-time overlay of the shipped play scene: off it makes and times nothing; on, its
// figures are the engine's own counts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/ui_system.h"
#include "stage/Stage.h"
#include "ui/CanvasManager.h"
#include "ui/FrameTimeOverlay.h"

namespace {

// A newline at the end adds no extra line and an empty string gives no lines, while blank lines in
// between are kept, so a figure's index is its line number.
std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(FrameTimeOverlay, ShowsTheEnginesFiguresOnlyWhileOn) {
  stage::Stage s;
  ASSERT_EQ(s.error(), "");
  s.Get<game::CanvasManager>()->StartGame();
  auto* overlay = s.Get<game::FrameTimeOverlay>();
  ASSERT_NE(overlay, nullptr);
  s.Run(0.5f);
  EXPECT_FALSE(s.ctx.frameTiming());
  EXPECT_EQ(s.Find("FrameTimeOverlay Canvas"), nullptr);  // nothing made while off
  // Counted while the overlay is off, as the baseline: switching on must add exactly one root
  // canvas and switching off must bring the number back.
  const std::size_t canvases = engine::UiSystem::Of(s.ctx)->RootCanvases().size();

  overlay->SetShown(true);
  s.Run(1);
  EXPECT_TRUE(s.ctx.frameTiming());
  EXPECT_GT(s.ctx.lastFrameSeconds(), 0);
  EXPECT_EQ(engine::UiSystem::Of(s.ctx)->RootCanvases().size(), canvases + 1);
  const std::vector<std::string> figures = Lines(overlay->text());
  // Fatal, because the checks below index into the lines.
  ASSERT_EQ(figures.size(), 8u) << overlay->text();
  auto* physics = engine::PhysicsSystem::Of(s.ctx);
  // Compared as text, so the line must be the bare number. No frame runs between the overlay's
  // last update and this reading of the count.
  EXPECT_EQ(figures[5], std::to_string(physics->bodyCount()));
  EXPECT_GT(std::stod(figures[0]), 0);  // frames a second

  overlay->SetShown(false);
  s.Run(0.2f);
  EXPECT_FALSE(s.ctx.frameTiming());
  EXPECT_EQ(overlay->text(), "");
  EXPECT_EQ(engine::UiSystem::Of(s.ctx)->RootCanvases().size(), canvases);
}

}  // namespace
