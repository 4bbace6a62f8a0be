// The undo button of the shipped game canvas takes back the player's edits of the yard, newest
// first: what a placement added goes, what a removal or a clear took away comes back as it
// was, with the figure count right. Edits are made as a player makes them, by touches.
#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "engine/ui/button.h"
#include "game/tools/ToolStage.h"
#include "input/session/StateDump.h"
#include "yards/YardScene.h"
#include "yards/YardUndo.h"

namespace {

using engine::Json;
using tools_test::kGroundTop;

class UndoStage : public tools_test::ToolStage {
 public:
  UndoStage() {
    undo = game::YardUndo::Instance();
    EXPECT_NE(undo, nullptr);
    button = Find("Canvas/GameUICanvas/TopRight/UndoButton");
    EXPECT_NE(button, nullptr);
  }
  void Tap(engine::Vec3 world) {
    const std::int64_t finger = input().Down(Screen(world));
    ctx.Step(tools_test::kDt);
    input().Up(finger);
    ctx.Step(tools_test::kDt);
  }
  // The catalogue's item placed by a tap at (x, y).
  void Place(game::PoolName kind, float x, float y) {
    game::GameEvent::OnItemSelectedMethod(kind);
    Tap({x, y, 0});
    game::GameEvent::OnItemSelectedMethod(game::PoolName::None);
  }
  // The undo button pressed, and the game run on until what it puts back is in place.
  void PressUndo() {
    button->GetComponent<engine::Button>()->Press();
    for (int i = 0; i < 60 && undo->Busy(); ++i) Step();
    Run(0.1f);
  }
  // The kinds on show, in the spawner's order, and the tools.
  std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    const Json yard = game::CaptureYard(ctx);
    for (const Json& o : yard["objects"]) out.push_back(o["kind"].get<std::string>());
    return out;
  }
  std::size_t Tools() { return game::CaptureYard(ctx)["tools"].size(); }

  game::YardUndo* undo = nullptr;
  engine::GameObject* button = nullptr;
};

using Kinds = std::vector<std::string>;

TEST(YardUndo, PlaceRemoveClearAndToolAreTakenBackNewestFirst) {
  UndoStage s;
  s.Place(game::PoolName::Character, -4, kGroundTop + 1.3f);
  s.Place(game::PoolName::Pistol, 3, kGroundTop + 0.5f);
  s.Run(1.5f);
  ASSERT_EQ(s.Kinds(), (Kinds{"Character", "Pistol"}));
  auto* figure = s.spawner->GetCharacter();
  ASSERT_NE(figure, nullptr);
  // A rope from the figure's body into the sky, drawn by a finger.
  const engine::Vec3 chest = figure->GetComponent<game::ObjectCore>()->GetPosition();
  ASSERT_NE(s.ToolStage::Place("Rope", chest, chest + engine::Vec3{0, 3, 0}), nullptr);
  s.gm->State = game::Gameplay::Ingame;
  s.Run(0.5f);
  ASSERT_EQ(s.Tools(), 1u);
  // The pistol removed by a tap in remove mode, then the yard cleared.
  s.canvas->Remove();
  engine::GameObject* pistol = s.spawner->lstObject[1].Get();
  s.Tap(pistol->transform().position());
  s.canvas->Remove();
  ASSERT_EQ(s.Kinds(), (Kinds{"Character"}));
  const Json beforeClear = game::CaptureYard(s.ctx);
  s.canvas->Clear();
  s.Step();
  ASSERT_EQ(s.Kinds(), Kinds{});
  EXPECT_EQ(s.spawner->NumberOfCharacter, 0);
  EXPECT_EQ(s.undo->Steps(), 5u);

  // The clear: the figure and its rope back where they were, counted again.
  s.PressUndo();
  EXPECT_EQ(s.Kinds(), (Kinds{"Character"}));
  EXPECT_EQ(s.Tools(), 1u);
  EXPECT_EQ(s.spawner->NumberOfCharacter, 1);
  const Json back = game::CaptureYard(s.ctx);
  EXPECT_NEAR(back["tools"][0]["length"].get<double>(), beforeClear["tools"][0]["length"].get<double>(), 1e-4);
  EXPECT_NEAR(back["objects"][0]["position"][0].get<double>(), beforeClear["objects"][0]["position"][0].get<double>(),
              0.05);
  // The removal: the pistol back.
  s.PressUndo();
  EXPECT_EQ(s.Kinds(), (Kinds{"Character", "Pistol"}));
  // The rope: gone, the figure stays.
  s.PressUndo();
  EXPECT_EQ(s.Tools(), 0u);
  EXPECT_EQ(s.Kinds(), (Kinds{"Character", "Pistol"}));
  // The pistol's placing (the copy the removal's undo put back is the placed one), then the figure's.
  s.PressUndo();
  EXPECT_EQ(s.Kinds(), (Kinds{"Character"}));
  s.PressUndo();
  EXPECT_EQ(s.Kinds(), Kinds{});
  EXPECT_EQ(s.spawner->NumberOfCharacter, 0);
  // Nothing left to undo: a press does nothing.
  EXPECT_EQ(s.undo->Steps(), 0u);
  EXPECT_FALSE(s.undo->Undo());
  s.PressUndo();
  EXPECT_EQ(s.Kinds(), Kinds{});
  EXPECT_EQ(tools_test::ToolStage::Errors(), "");
}

TEST(YardUndo, ATapInRemoveModeTakesAToolAwayAndUndoPutsItBackOnItsFigure) {
  UndoStage s;
  s.Place(game::PoolName::Character, 0, kGroundTop + 1.3f);
  s.Run(1.5f);
  const engine::Vec3 chest = s.spawner->GetCharacter()->GetComponent<game::ObjectCore>()->GetPosition();
  game::ToolCore* rope = s.ToolStage::Place("Rope", chest, chest + engine::Vec3{2, 3, 0});
  ASSERT_NE(rope, nullptr);
  s.gm->State = game::Gameplay::Ingame;
  s.Run(0.5f);
  const Json placed = game::CaptureYard(s.ctx)["tools"];
  ASSERT_EQ(placed.size(), 1u);
  s.canvas->Remove();
  s.Tap(rope->StartPoint()->position());  // its free end
  s.canvas->Remove();
  ASSERT_EQ(s.Tools(), 0u);
  s.PressUndo();
  const Json back = game::CaptureYard(s.ctx)["tools"];
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]["object"], 0);
  EXPECT_EQ(back[0]["body"], placed[0]["body"]);
  EXPECT_NEAR(back[0]["length"].get<double>(), placed[0]["length"].get<double>(), 1e-4);
  EXPECT_EQ(s.Kinds(), Kinds{"Character"});
}

TEST(YardUndo, TheTwentyFirstEditDropsTheOldestAndWhatLeftTheYardByItselfIsPassedOver) {
  UndoStage s;
  // 21 placings: a figure first, then items in a row above the ground (no pool gives out more
  // than eight of a kind), clear of the buttons down the screen's right edge.
  s.Place(game::PoolName::Character, -8, kGroundTop + 1.3f);
  const game::PoolName kinds[] = {game::PoolName::WoodenCrate, game::PoolName::Pistol, game::PoolName::Shotgun,
                                  game::PoolName::Axe};
  for (int i = 0; i < 20; ++i) s.Place(kinds[i % 4], -7 + 0.7f * static_cast<float>(i), kGroundTop + 3);
  ASSERT_EQ(s.Kinds().size(), 21u);
  EXPECT_EQ(s.undo->Steps(), game::YardUndo::kDepth);
  // A crate that leaves the yard by itself (back to its pool) is not an edit to undo.
  s.spawner->lstObject[1].Get()->GetComponent<game::ObjectCore>()->RemoveObject();
  s.Step();
  for (std::size_t i = 0; i < game::YardUndo::kDepth; ++i) s.PressUndo();
  EXPECT_EQ(s.Kinds(), Kinds{"Character"}) << "the oldest placing is no longer held";
  EXPECT_EQ(s.spawner->NumberOfCharacter, 1);
  EXPECT_FALSE(s.undo->Undo());
  EXPECT_EQ(s.Kinds(), Kinds{"Character"});
}

TEST(YardUndo, NotWhilePausedNorOnTheHomeScreen) {
  UndoStage s;
  s.Place(game::PoolName::Pistol, 0, kGroundTop + 0.5f);
  s.gm->GameState = game::GameState::Pause;
  EXPECT_FALSE(s.undo->Undo());
  s.gm->GameState = game::GameState::Default;
  s.gm->State = game::Gameplay::None;
  EXPECT_FALSE(s.undo->Undo());
  EXPECT_EQ(s.Kinds(), Kinds{"Pistol"});
  s.gm->State = game::Gameplay::Ingame;
  EXPECT_TRUE(s.undo->Undo());
  EXPECT_EQ(s.Kinds(), Kinds{});
  // Home clears the yard and forgets: a removal made before it is not brought into the next game.
  s.Place(game::PoolName::Pistol, 0, kGroundTop + 0.5f);
  s.canvas->Remove();
  s.Tap(s.spawner->lstObject[0].Get()->transform().position());
  s.canvas->Remove();
  ASSERT_EQ(s.undo->Steps(), 2u);
  s.canvas->Home();
  s.Run(0.5f);
  EXPECT_EQ(s.undo->Steps(), 0u);
}

}  // namespace
