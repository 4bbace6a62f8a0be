/*
 * Puts scripted fingers and a mouse on the headless field and compares what the touch raycaster
 * raises on the event bus with an expected list of strings. A case places its boxes or interface
 * parts, lets a frame pass, feeds input, steps again and reads the journal. Taking the journal
 * empties it, so a comparison covers the frames since the previous take, and setup frames have to
 * be drained first. The mode and pause state that the cases write into the game manager decide
 * which events a press raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "input/TouchHandle.h"

namespace {

using game::Gameplay;
using input_test::Fmt;
using Strings = std::vector<std::string>;

class TouchEventTest : public input_test::FieldTest {
 protected:
  // Built after the base fixture has its stage and destroyed before the base destructor runs, so
  // the journal leaves the bus before the links are reset.
  input_test::BusJournal bus;
};

struct BeganCase {
  const char* name;
  Gameplay mode;
  engine::Vec2 at;  // world point touched
  // Layer 8 is the one masked out below; a crate there is not hit although the touch lies on it.
  int crateLayer;
  Strings events;  // in the frame the touch begins; "@" stands for the touch position
  // Differs from mode in one row: in Spawn, a touch on a body switches the game to Ingame, while
  // Tool stays Tool.
  Gameplay modeAfter;
};

TEST_F(TouchEventTest, ATouchThatBeginsRaisesTheEventsOfTheTable) {
  const engine::Vec2 crate{3, 0}, empty{-3, 0};
  const BeganCase cases[] = {
      {"spawn, empty ground", Gameplay::Spawn, empty, 0, {"PBegan @"}, Gameplay::Spawn},
      {"spawn, on a body", Gameplay::Spawn, crate, 0, {"Began Crate", "PBegan @"}, Gameplay::Ingame},
      {"free play, on a body", Gameplay::Ingame, crate, 0, {"Began Crate", "PBegan @"}, Gameplay::Ingame},
      {"free play, empty", Gameplay::Ingame, empty, 0, {"PBegan @"}, Gameplay::Ingame},
      {"tool, on a body", Gameplay::Tool, crate, 0, {"Began Crate", "PBegan @"}, Gameplay::Tool},
      {"free play, body on an ignored layer", Gameplay::Ingame, crate, 8, {"PBegan @"}, Gameplay::Ingame},
  };
  // The field is a bit mask, not a layer number: 1 << 8 hides layer 8 and leaves the crates on
  // layer 0 touchable.
  raycaster->IngoreLayer = 1 << 8;
  for (const BeganCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* box = Box("Crate", crate);
    box->SetLayer(c.crateLayer);
    // A static body does not fall, so the crate is still under the touch point when the finger
    // lands.
    box->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    gm->State = c.mode;
    Step();
    // Drops what the setup frame raised, so that the next take holds just the frame in which the
    // touch begins.
    bus.Take();

    engine::Vec2 at = Screen(c.at);
    auto finger = input.Down(at);
    Step();
    Strings expected;
    // Swaps a closing "@" for the formatted touch point and keeps other entries, such as "Began
    // Crate", as they are. Entries must not be empty, because back() needs a last character.
    for (std::string e : c.events) expected.push_back(e.back() == '@' ? e.substr(0, e.size() - 1) + Fmt(at) : e);
    EXPECT_EQ(bus.Take(), expected);
    EXPECT_EQ(gm->State, c.modeAfter);
    EXPECT_EQ(raycaster->state, game::RaycastManager::RaycastState::Running);

    input.Up(finger);
    Step(2);
    bus.Take();
    // The next row puts a new crate at the same place, so this one has to be gone at once; the
    // lifted finger was given two frames to end.
    engine::DestroyImmediate(box);
  }
}

TEST_F(TouchEventTest, ATrackedTouchDragsEveryFrameEvenAtRestAndEndsWhereItLifts) {
  Box("Crate", {0, 0});
  Step();
  engine::Vec2 a = Screen({0, 0}), b = Screen({1, 1});
  auto finger = input.Down(a);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"Began Crate", "PBegan " + Fmt(a)}));

  game::TouchHandle* touch = game::TouchHandle::Instance();
  // Three frames without new input still give three drags at the old point, so listeners may count
  // on one per frame while the touch is held.
  Step(3);  // resting
  EXPECT_EQ(bus.Take(), (Strings{"Drag " + Fmt(a), "Drag " + Fmt(a), "Drag " + Fmt(a)}));
  EXPECT_TRUE(touch->IsTouchMoved());
  input.Move(finger, b);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"Drag " + Fmt(b)}));
  input.Up(finger, b);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"Ended " + Fmt(b)}));
  EXPECT_TRUE(touch->IsTouchEnded());
  EXPECT_EQ(raycaster->state, game::RaycastManager::RaycastState::None);
  Step(2);
  EXPECT_TRUE(bus.Take().empty());
  EXPECT_FALSE(touch->IsTouchBegan() || touch->IsTouchMoved() || touch->IsTouchEnded());  // no touch at all
}

TEST_F(TouchEventTest, ACancelledTouchEndsWithTheZeroVectorInTheFirstFrameWithoutTouches) {
  engine::Vec2 at = Screen({2, 2});
  auto finger = input.Down(at);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"PBegan " + Fmt(at)}));
  // Unlike a lift, a cancel is not reported in its own frame. The end follows one frame later,
  // once, and carries (0,0) instead of the last position.
  input.Cancel(finger);
  Step();  // the cancelled phase: nothing
  EXPECT_TRUE(bus.Take().empty());
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"Ended (0,0)"}));
  Step();
  EXPECT_TRUE(bus.Take().empty());
}

TEST_F(TouchEventTest, OnlyTheFirstTouchIsRead) {
  auto first = input.Down(Screen({-2, 0}));
  Step();
  bus.Take();
  auto second = input.Down(Screen({2, 0}));
  Step();
  // The second finger lands in this frame but adds no entry of its own, neither a beginning nor a
  // drag.
  EXPECT_EQ(bus.Take(), (Strings{"Drag " + Fmt(Screen({-2, 0}))}));
  input.Up(first);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"Ended " + Fmt(Screen({-2, 0}))}));
  Step();  // the second finger is touch 0 now, but it began unseen: not tracked
  EXPECT_TRUE(bus.Take().empty());
  input.Up(second);
  Step(2);
  EXPECT_TRUE(bus.Take().empty());
}

TEST_F(TouchEventTest, PausedThePointerRaisesThePauseEventsAndABeganOnlyOverACollider) {
  Box("Crate", {3, 0});
  gm->GameState = game::GameState::Pause;
  Step();
  engine::Vec2 empty = Screen({-3, 0}), crate = Screen({3, 0});

  input.MouseDown(0, empty);
  Step();
  // Over empty ground the press itself shows up as a move, with no PauseBegan before it.
  EXPECT_EQ(bus.Take(), (Strings{"PauseMove " + Fmt(empty)}));
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"PauseMove " + Fmt(empty)}));
  input.MouseUp(0, empty);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"PauseEnd " + Fmt(empty)}));

  input.MouseDown(0, crate);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"PauseBegan Crate", "PauseMove " + Fmt(crate)}));
  input.MouseUp(0, crate);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"PauseEnd " + Fmt(crate)}));
  Step();
  EXPECT_TRUE(bus.Take().empty());
}

TEST_F(TouchEventTest, ATouchThatBeganBeforeThePauseIsEndedByThePointerPath) {
  engine::Vec2 at = Screen({1, 0});
  input.MouseDown(0, at);  // the desktop's first finger
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"PBegan " + Fmt(at)}));
  gm->GameState = game::GameState::Pause;
  // Pause and release fall between the same two frames, so the raycaster first sees the release
  // while paused and reports PauseEnd, not Ended.
  input.MouseUp(0, at);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"PauseEnd " + Fmt(at)}));
  gm->GameState = game::GameState::Default;
  Step(2);
  EXPECT_TRUE(bus.Take().empty());  // already ended: no second end
}

TEST_F(TouchEventTest, APressThatBeganOnTheInterfaceRaisesNothingForItsWholeLife) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* button = engine::GameObject::Create("Button", &canvas->transform());
  button->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});  // at the screen centre
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  Box("Crate", {0, 0});  // right under the button
  Step();

  engine::Vec2 centre{960, 540};
  input.MouseDown(0, centre);
  Step();
  // Without this selection the press would not belong to the interface, and the empty journal
  // below would prove nothing.
  ASSERT_EQ(engine::EventSystem::currentSelectedGameObject(), button);
  input.MouseMove({960, 560});
  Step(3);
  input.MouseUp(0);
  Step(2);
  EXPECT_TRUE(bus.Take().empty());
  EXPECT_EQ(raycaster->state, game::RaycastManager::RaycastState::None);

  // A press on the scene afterwards clears the selection and is a touch again.
  engine::Vec2 scene = Screen({-5, 0});
  // The button is still selected from the earlier press, so this also shows that an old selection
  // does not block new touches.
  input.MouseDown(0, scene);
  Step();
  EXPECT_EQ(bus.Take(), (Strings{"PBegan " + Fmt(scene)}));
}

}  // namespace
