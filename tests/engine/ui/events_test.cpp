/*
 * Drives the interface with scripted fingers and a mouse, and checks which handlers run, in what
 * order, and when none may run. A script step takes effect in the Frame() that follows it, so a
 * drag is written as alternating steps and frames, while Tap() stands for a whole press and
 * release. Several tests share a scene with one centred button whose listeners write to a log, and
 * the log's content and order decide the result. Others ask the raycast or the event system
 * directly what lies under a point or is selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// The button covers x 860 to 1060 and y 490 to 590 of the 1920 x 1080 screen, so {960, 540} is its
// centre. The listeners capture this, so a scene has to stay where it was constructed.
struct ButtonScene : UiScene {
  ButtonScene() {
    buttonObject = Element("Button", nullptr, AnchorPreset::MiddleCenter, {0, 0}, {200, 100});
    button = buttonObject->AddComponent<Button>();
    button->onClick.AddListener([this] { log.push_back("tap 1"); });
    button->onClick.AddListener([this] { log.push_back("tap 2"); });
  }
  GameObject* buttonObject;
  Button* button;
  std::vector<std::string> log;
};

// Records every pointer event it gets, as a sound-on-press behaviour would.
struct PressProbe : Behaviour, PointerDownHandler, PointerUpHandler {
  // Points at the test's own list and must be set before the first press, since both handlers
  // write through it.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEventData&) override { log->push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { log->push_back("up"); }
};

// The probe shares the button's log, which puts pointer events and click listeners in one
// sequence: the release is delivered before the click listeners run.
TEST(InterfaceEvents, ATapRunsTheButtonsHandlersInOrder) {
  ButtonScene s;
  auto* probe = s.buttonObject->AddComponent<PressProbe>();
  probe->log = &s.log;
  s.Tap({960, 540});
  EXPECT_EQ(s.log, (std::vector<std::string>{"down", "up", "tap 1", "tap 2"}));
}

TEST(InterfaceEvents, NoTapWhenReleasedElsewhereCancelledOrNotInteractable) {
  struct Case {
    const char* name;
    std::function<void(ButtonScene&)> act;
  };
  // Two cases separate press and release targets, one cancels the touch, and two lock the button,
  // by its own flag or by a group on the canvas object. None may produce a click.
  std::vector<Case> cases = {
      {"released outside",
       [](ButtonScene& s) {
         auto f = s.script.Down({960, 540});
         s.Frame();
         s.script.Move(f, {1500, 540});
         s.Frame();
         s.script.Up(f);
         s.Frame();
       }},
      {"cancelled",
       [](ButtonScene& s) {
         auto f = s.script.Down({960, 540});
         s.Frame();
         s.script.Cancel(f);
         s.Frame();
       }},
      {"not interactable",
       [](ButtonScene& s) {
         s.button->interactable = false;
         s.Tap({960, 540});
       }},
      {"group not interactable",
       [](ButtonScene& s) {
         s.canvasObject->AddComponent<CanvasGroup>()->interactable = false;
         s.Tap({960, 540});
       }},
      {"pressed outside, released on it",
       [](ButtonScene& s) {
         // The press lands on empty screen. Sliding onto the button before letting go must not
         // count, because a click needs the press to have begun there too.
         auto f = s.script.Down({100, 100});
         s.Frame();
         s.script.Move(f, {960, 540});
         s.Frame();
         s.script.Up(f);
         s.Frame();
       }},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so a lock or a log entry cannot carry over to the next.
    ButtonScene s;
    c.act(s);
    EXPECT_TRUE(s.log.empty()) << c.name;
  }
}

TEST(InterfaceEvents, AHandlerMayLockTheButtonWithoutStoppingTheOthersOfThisTap) {
  ButtonScene s;
  s.log.clear();
  // Drops the two listeners the scene added, leaving the three below to run in the order they are
  // added.
  s.button->onClick.RemoveAllListeners();
  s.button->onClick.AddListener([&] { s.log.push_back("action"); });
  s.button->onClick.AddListener([&] {
    s.log.push_back("lock");
    s.button->interactable = false;
  });
  s.button->onClick.AddListener([&] { s.log.push_back("after"); });
  s.Tap({960, 540});
  s.Tap({960, 540});
  // The first tap gives all three entries although the second listener locks the button midway;
  // the second tap finds it locked and adds nothing.
  EXPECT_EQ(s.log, (std::vector<std::string>{"action", "lock", "after"}));
}

TEST(InterfaceEvents, SelectionAndPressOnTheInterfaceAreKnownInThePressFrame) {
  ButtonScene s;
  GameObject* panel = s.Element("Panel", nullptr, AnchorPreset::BottomLeft, {100, 100}, {100, 100});
  // What a behaviour's Update sees in each frame (the frame's press is already handled).
  struct Watcher : Behaviour {
    std::vector<std::string> seen;
    void Update() override {
      // Frames without a new press are ignored, so seen gets one entry a press. The mouse and the
      // first touch are both checked because the test uses each.
      if (!Input::GetMouseButtonDown(0) && !(Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began))
        return;
      GameObject* sel = EventSystem::currentSelectedGameObject();
      seen.push_back(std::string(sel ? sel->name() : "none") +
                     (EventSystem::pointerDownOnInterface() ? "/ui" : "/world"));
    }
  };
  auto* w = GameObject::Create("W")->AddComponent<Watcher>();
  s.script.MouseDown(0, {960, 540});  // the mouse is the first finger
  s.Frame();
  s.script.MouseUp(0);
  s.Frame();
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), s.buttonObject);  // stays selected after the tap
  s.Tap({150, 150});                                                    // a plain image: no selection
  s.Tap({1500, 900});                                                   // the world
  s.Tap({960, 540});
  s.button->interactable = false;
  s.Tap({960, 540});  // a disabled button takes the press but selects nothing
  // In order: the mouse press, the plain panel, the empty world, the button again, and the locked
  // button. The second and third differ only in whether the interface took the press.
  EXPECT_EQ(w->seen, (std::vector<std::string>{"Button/ui", "none/ui", "none/world", "Button/ui", "none/ui"}));
  EXPECT_FALSE(EventSystem::pointerDownOnInterface());  // only in the press frame
  (void)panel;
}

TEST(InterfaceEvents, AnInvisibleOrPassThroughGroupLetsPressesReachWhatIsBehind) {
  ButtonScene s;
  GameObject* cover = s.Element("Cover", nullptr, AnchorPreset::StretchAll, {0, 0}, {0, 0});
  auto* group = cover->AddComponent<CanvasGroup>();
  EXPECT_EQ(s.ui.RaycastTop({960, 540}), cover);  // drawn later, on top
  group->alpha = 0;
  EXPECT_EQ(s.ui.RaycastTop({960, 540}), s.buttonObject);
  // Alpha is raised again so that blocksRaycasts alone is what lets the next tap through.
  group->alpha = 0.5f;
  group->blocksRaycasts = false;
  s.Tap({960, 540});
  EXPECT_EQ(s.log, (std::vector<std::string>{"tap 1", "tap 2"}));
  // The reverse check: the group is visible and blocking again, so being inactive is the one
  // reason left for the cover to be passed over.
  cover->SetActive(false);
  group->blocksRaycasts = true;
  EXPECT_EQ(s.ui.RaycastTop({960, 540}), s.buttonObject);
  // A later canvas of a higher sorting order is on top of this one.
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* shade = GameObject::Create("Shade", &top->transform());
  shade->AddComponent<RectTransform>()->SetAnchorPreset(AnchorPreset::StretchAll);
  shade->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  shade->AddComponent<Image>();
  EXPECT_EQ(s.ui.RaycastTop({960, 540}), shade);
  // Changing the order on a live canvas is enough to put it behind; the raycast right after sees
  // it without a frame in between.
  top->GetComponent<Canvas>()->sortingOrder = -5;
  EXPECT_EQ(s.ui.RaycastTop({960, 540}), s.buttonObject);
}

TEST(InterfaceEvents, ASliderFollowsThePointerAndReportsEachChange) {
  UiScene s;
  GameObject* so = s.Element("Slider", nullptr, AnchorPreset::MiddleCenter, {0, 0}, {400, 40});
  GameObject* area = GameObject::Create("Fill Area", &so->transform());
  auto* art = area->AddComponent<RectTransform>();
  art->SetAnchorPreset(AnchorPreset::StretchAll);
  art->SetSizeDelta({0, 0});
  // The fill has no size of its own. The slider moves its right anchor, so at 0.5 it spans half of
  // the fill area.
  GameObject* fill = s.Element("Fill", area, AnchorPreset::StretchLeft, {0, 0}, {0, 0});
  auto* slider = so->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // Moves the fill but tells no listener, which leaves seen empty for the drag below.
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 0.5f);
  EXPECT_TRUE(seen.empty());
  // The slider runs from x 760 to 1160 on the screen.
  auto f = s.script.Down({860, 540});
  s.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // (1060 - 760) / 400 = 0.75. The small change in y has no effect on the value.
  s.script.Move(f, {1060, 545});
  s.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  s.script.Move(f, {2000, 545});  // past the end: clamped
  s.Frame();
  s.script.Up(f);
  s.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // One report for each distinct value; the release at the end adds none.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  auto q = s.DrawnQuad(fill);
  EXPECT_NEAR(q[0].x, 760, 0.01f);
  EXPECT_NEAR(q[1].x, 1160, 0.01f);
  slider->SetValue(1.0f);  // no change, no report
  EXPECT_EQ(seen.size(), 3u);
}

TEST(InterfaceEvents, AHandlerThatThrowsIsLoggedAndTheInterfaceGoesOn) {
  ButtonScene s;
  // Added last, so the two logging listeners run before the throw. The second tap shows that the
  // exception neither escapes the frame nor leaves the button stuck.
  s.button->onClick.AddListener([] { throw std::runtime_error("broken handler"); });
  s.Tap({960, 540});
  s.Tap({960, 540});
  EXPECT_EQ(s.log, (std::vector<std::string>{"tap 1", "tap 2", "tap 1", "tap 2"}));
  EXPECT_TRUE(Log::Contains("broken handler"));
}

}  // namespace
